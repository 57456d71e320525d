#include "exchange/Launchers.h"

#include "exchange/ExcelCellImportWindow.h"
#include "exchange/ExcelNewRecordsImportWindow.h"
#include "exchange/ExcelUpdateImportWindow.h"

#include "core/ActionRegistry.h"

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
    register_action(QStringLiteral("import_from_excel"), open_modal<ExcelCellImportWindow>);
    register_action(QStringLiteral("open_excel_cell_import"), open_modal<ExcelCellImportWindow>);
    register_action(QStringLiteral("open_excel_update_import"), open_modal<ExcelUpdateImportWindow>);
    register_action(QStringLiteral("open_excel_new_records_import"), open_modal<ExcelNewRecordsImportWindow>);
}

}  // namespace md::exchange
