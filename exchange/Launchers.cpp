/*
 * Ties action names to the windows of this module, so that callers open them by name through the
 * action registry. Each action builds its window only when it runs, shows it modally and destroys
 * it on return. Nothing is kept between two openings.
 */
#include "exchange/Launchers.h"

#include "exchange/BatchFieldChangeWindow.h"
#include "exchange/CustomExportWindow.h"
#include "exchange/DuplicateCheckWindow.h"
#include "exchange/ExcelCellImportWindow.h"
#include "exchange/ExcelNewRecordsImportWindow.h"
#include "exchange/ExcelUpdateImportWindow.h"
#include "exchange/MemberCompositionStatisticsWindow.h"
#include "exchange/TableExportWindow.h"

#include "core/ActionRegistry.h"
#include "core/AppState.h"

namespace md::exchange {

namespace {

template <class Window>
void open_modal(QWidget* parent) {
    Window w(parent);
    w.exec();
}

}  // namespace

void register_windows() {
    using md::actions::register_action;
    // Two names lead to the same cell import window; a change to one entry usually belongs in
    // both.
    register_action(QStringLiteral("import_from_excel"), open_modal<ExcelCellImportWindow>);
    register_action(QStringLiteral("open_excel_cell_import"), open_modal<ExcelCellImportWindow>);
    register_action(QStringLiteral("open_excel_update_import"), open_modal<ExcelUpdateImportWindow>);
    register_action(QStringLiteral("open_excel_new_records_import"), open_modal<ExcelNewRecordsImportWindow>);
    register_action(QStringLiteral("open_table_export"), open_modal<TableExportWindow>);
    register_action(QStringLiteral("open_custom_export"), open_modal<CustomExportWindow>);
    register_action(QStringLiteral("open_duplicate_check"), open_modal<DuplicateCheckWindow>);
    register_action(QStringLiteral("open_member_composition_statistics"), open_modal<MemberCompositionStatisticsWindow>);
    // This window also takes the selected member numbers, so open_modal does not fit. The lambda
    // reads them when the action runs, not at registration, and so passes on the selection of that
    // moment.
    register_action(QStringLiteral("open_batch_field_change"), [](QWidget* parent) {
        BatchFieldChangeWindow w(app().selected_member_numbers, parent);
        w.exec();
    });
}

}  // namespace md::exchange
