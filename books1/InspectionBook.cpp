#include "books1/InspectionBook.h"
#include "books1/InspectionCategoryOptionsWindow.h"

namespace md {

BookSetup inspection_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("InspectionRecordWindow");
    s.record_caption = QStringLiteral("考察记录");
    s.batch_window_name = QStringLiteral("InspectionBatchWindow");
    s.batch_caption = QStringLiteral("批量考察记录");
    s.table = QStringLiteral("党员考察记录表");
    s.numbering.prefix = QStringLiteral("KC");
    s.grid_caption = QStringLiteral("考察记录");
    s.grid_select = QStringLiteral("记录编号,考察日期,考察人,考察类别,考察内容,考察意见,备注");
    // Every box but the number takes typed text; the date box and the combos only help.
    s.fields = {date_field(QStringLiteral("考察日期"), true, true),
                used_values_field(QStringLiteral("考察人"), true, true),
                option_field(QStringLiteral("考察类别"), QStringLiteral("考察类别表"), QStringLiteral("考察类别"), true,
                             ListOrder::Text, true),
                box_field(QStringLiteral("考察内容"), true),
                box_field(QStringLiteral("考察意见"), true),
                box_field(QStringLiteral("备注"), true)};
    s.lock_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_考察日期"), QStringLiteral("日期框_考察日期"),
                  QStringLiteral("编辑框_考察人"), QStringLiteral("组合框_考察人"), QStringLiteral("组合框_考察类别"),
                  QStringLiteral("编辑框_考察类别"), QStringLiteral("编辑框_考察内容"), QStringLiteral("编辑框_考察意见"),
                  QStringLiteral("编辑框_备注"), QStringLiteral("按钮_保存")};
    s.clear_set = {QStringLiteral("编辑框_记录编号"), QStringLiteral("编辑框_考察日期"), QStringLiteral("编辑框_考察人"),
                   QStringLiteral("编辑框_考察类别"), QStringLiteral("编辑框_考察内容"), QStringLiteral("编辑框_考察意见"),
                   QStringLiteral("编辑框_备注")};
    s.required = {QStringLiteral("编辑框_考察日期"), QStringLiteral("编辑框_考察人"), QStringLiteral("编辑框_考察类别"),
                  QStringLiteral("编辑框_考察内容"), QStringLiteral("编辑框_考察意见")};
    BookButton categories;
    categories.name = QStringLiteral("按钮_考察类别设置");
    categories.caption = QStringLiteral("考察类别设置");
    categories.open_editor = [](QWidget* parent) {
        InspectionCategoryOptionsWindow w(parent);
        w.exec();
    };
    s.option_buttons = {categories};
    return s;
}

}  // namespace md
