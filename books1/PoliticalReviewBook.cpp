/*
 * Describes the political review book as data and prints the request letter for one stored
 * relative. political_review_book() fills a BookSetup whose extra button leads through
 * on_print_review_letter() to print_review_letter(). That function reads three rows (relative,
 * member, own unit), loads the template, then fills parameters, text parts and boxes before the
 * preview. The sets name controls by plain text, so a renamed field needs its entries there
 * changed as well.
 */
#include "books1/PoliticalReviewBook.h"
#include "core/ReportObjects.h"
#include "forms/DateBox.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "books1/LetterRows.h"
#include "recordbook/BookRecordWindow.h"

namespace md {

namespace {
const char* kNoRow = "当前没有政审对象被选中，不能打印政审表！";


// A fixed combo that shows its first item until a selection, which alone fills the box.
BookField fixed(const char* column, const QStringList& items, bool red, bool typeable) {
    // `items` must not be empty, since first() needs an element. For 性别 the combo starts out
    // showing 男 while the box waits for a pick.
    BookField f = fixed_combo_field(QString::fromUtf8(column), items, items.first(), red);
    f.typeable = typeable;
    return f;
}
// Keeps the order of the literals, which matters to fixed(): the first one becomes the text shown
// at the start.
QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* n : list) out << QString::fromUtf8(n);
    return out;
}
}  // namespace

BookSetup political_review_book() {
    BookSetup s;
    s.record_window_name = QStringLiteral("PoliticalReviewRecordWindow");
    s.record_caption = QStringLiteral("政审管理");
    s.table = QStringLiteral("党员政审对象信息表");
    s.numbering.prefix = QStringLiteral("ZS");
    s.header_caption = QStringLiteral("被考察人信息");
    s.grid_caption = QStringLiteral("简历明细");
    s.grid_select = QStringLiteral("记录编号,政审对象,与被考察人关系,性别,民族,出生日期,文化程度,政治面貌,现居住地,政审单位,政审结果,政审结果附件");
    s.edit_caption = QStringLiteral("录入政审对象信息");
    BookField ethnic = option_field(QStringLiteral("民族"), QStringLiteral("全国民族列表"), QStringLiteral("民族名称"), true);
    s.fields = {box_field(QStringLiteral("政审对象"), true),
                fixed("与被考察人关系", names({"父子", "母子", "父女", "母女", "兄弟", "姐妹", "兄妹", "姐弟"}), true, false),
                fixed("性别", names({"男", "女"}), true, false),
                ethnic,
                date_field(QStringLiteral("出生日期"), true, true),
                fixed("文化程度", names({"博士研究生", "硕士研究生", "本科", "大专", "高中（中专）", "初中", "小学", "无", ""}), true, true),
                fixed("政治面貌", names({"中共党员", "民主党派党员", "无党派人士", "群众", "共青团员"}), false, true),
                box_field(QStringLiteral("现居住地"), true),
                box_field(QStringLiteral("政审单位"), true),
                fixed("政审结果", names({"合格", "不合格"}), true, false)};
    // 组合框_文化程度, 组合框_政治面貌 and 组合框_政审结果 stay usable in the view state: a pick
    // changes the disabled box, stored after 修改 + 保存.
    s.lock_set = names({"编辑框_记录编号", "编辑框_政审对象", "编辑框_与被考察人关系", "组合框_与被考察人关系", "编辑框_性别",
                        "组合框_性别", "编辑框_民族", "组合框_民族", "编辑框_出生日期", "日期框_出生日期", "编辑框_文化程度",
                        "编辑框_政治面貌", "编辑框_现居住地", "编辑框_政审单位", "编辑框_政审结果", "按钮_保存"});
    // The same names as the lock set except 日期框_出生日期 and 按钮_保存; a new field with a box has to be
    // added to both lists.
    s.clear_set = names({"编辑框_记录编号", "编辑框_政审对象", "编辑框_与被考察人关系", "组合框_与被考察人关系", "编辑框_性别",
                         "组合框_性别", "编辑框_民族", "组合框_民族", "编辑框_出生日期", "编辑框_文化程度", "编辑框_政治面貌",
                         "编辑框_现居住地", "编辑框_政审单位", "编辑框_政审结果"});
    s.required = names({"编辑框_政审对象", "编辑框_与被考察人关系", "编辑框_性别", "编辑框_民族", "编辑框_出生日期",
                        "编辑框_文化程度", "编辑框_现居住地", "编辑框_政审单位"});
    BookButton letter;
    letter.name = QStringLiteral("按钮_打印政审表");
    letter.caption = QStringLiteral("打印政审表");
    // The window arrives as an argument at the click, so the setup holds no pointer to a window.
    letter.on_click = [](BookRecordWindow& w) { on_print_review_letter(w); };
    s.extra_buttons = {letter};
    return s;
}

bool print_review_letter(Connection& c, const QString& member, const QString& record_no, QWidget* parent) {
    const QVariantMap relative =
        first_row(c, QStringLiteral("SELECT * FROM 党员政审对象信息表 WHERE 党员编号 = ? AND 记录编号 = ?"), {member, record_no});
    // first_row() gives an empty map for a failed query too, so that case shows the same message
    // and ends with false.
    if (relative.isEmpty()) {
        ui::message_box(QString::fromUtf8(kNoRow), ui::Buttons::Ok, {}, parent);
        return false;
    }
    // These two rows are not checked: a missing one leaves its texts empty and the letter goes on.
    const QVariantMap m = first_row(c, QStringLiteral("SELECT * FROM 党员信息表 WHERE 党员编号 = ?"), {member});
    const QVariantMap unit = first_row(c, QStringLiteral("SELECT * FROM 用户单位信息 ORDER BY _key LIMIT 1"));

    ReportObject local;
    // May be null, and then `local` is used; it is declared in this scope so that it lives until
    // the preview returns.
    ReportObject* r = report_object(ReportKind::political_review_letter);
    ReportObject& report = r ? *r : local;
    report.set_connection(&c);
    if (!report.load_template(QStringLiteral("zsb.grf"))) return false;
    // 发函时间 is the day of printing, not a stored date, so the same record printed tomorrow carries
    // another date.
    const QList<QPair<const char*, QString>> parameters{
        {"被考察人", text_of(m, "姓名")},         {"被考察人性别", text_of(m, "性别")},
        {"被考察人身份证号", text_of(m, "身份证号")}, {"政审对象", text_of(relative, "政审对象")},
        {"与被考察人关系", text_of(relative, "与被考察人关系")}, {"政审单位", text_of(relative, "政审单位")},
        {"发函单位", text_of(unit, "单位名称")},    {"发函时间", text::date_text_cn(QDate::currentDate())},
    };
    for (const auto& [name, value] : parameters) report.set_parameter(QString::fromUtf8(name), value);
    // Each name serves twice, as control and as file: 政审函存根 loads 政审函存根.rtf. Renaming one means
    // renaming the other.
    for (const char* part : {"政审函存根", "政审函主体"})
        report.control_by_name(QString::fromUtf8(part)).load_file(QString::fromUtf8(part) + QStringLiteral(".rtf"));
    const QString number = QStringLiteral("编号：") + text_of(relative, "记录编号");
    // 性别 here is the relative's; the member's went into the parameter 被考察人性别. 出生日期 goes through
    // shown_date_text() because it is a date value, not ready text.
    const QList<QPair<const char*, QString>> boxes{
        {"政审编号1", number},
        {"政审编号2", number},
        {"联系人", text_of(unit, "联系人")},
        {"收件地址", text_of(unit, "所在地址")},
        {"联系电话", text_of(unit, "联系电话")},
        {"传真号码", text_of(unit, "传真号码")},
        {"被考察人", text_of(m, "姓名")},
        {"政审对象", text_of(relative, "政审对象")},
        {"与被考察人关系", text_of(relative, "与被考察人关系")},
        {"政审对象性别", text_of(relative, "性别")},
        {"政审对象出生日期", forms::shown_date_text(relative.value(QStringLiteral("出生日期")))},
        {"文化程度", text_of(relative, "文化程度")},
        {"政治面貌", text_of(relative, "政治面貌")},
        {"现居住地", text_of(relative, "现居住地")},
    };
    for (const auto& [box, value] : boxes) report.control_by_name(QString::fromUtf8(box)).set_text(value);
    return report.print_preview(parent);
}

void on_print_review_letter(BookRecordWindow& w) {
    // The stored row the edit group shows; none (or one deleted since) is refused.
    if (w.connection()) print_review_letter(*w.connection(), w.member(), w.shown_stored_no(), &w);
}

}  // namespace md
