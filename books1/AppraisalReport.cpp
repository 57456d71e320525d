#include "books1/AppraisalReport.h"
#include "core/AppState.h"
#include "core/PhotoFile.h"
#include "core/ReportObjects.h"
#include "forms/DateBox.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportObject.h"
#include <QScopeGuard>

namespace md {

bool print_appraisal_report(const QString& member, QWidget* parent) {
    Connection* c = app().shared_connection;
    if (!c) return false;
    Recordset rs(c);
    QString name, id, identity, sex, unit, post, birth;
    QByteArray photo;
    if (rs.open(QStringLiteral("select 姓名,身份证号,当前身份,性别,照片,出生日期,工作单位,工作岗位 from 党员信息表 where 党员编号=?"), {member}) &&
        !rs.eof()) {
        name = rs.text(QStringLiteral("姓名"));
        id = rs.text(QStringLiteral("身份证号"));
        identity = rs.text(QStringLiteral("当前身份"));
        sex = rs.text(QStringLiteral("性别"));
        photo = rs.bytes_value(QStringLiteral("照片"));
        birth = forms::shown_date_text(rs.value(QStringLiteral("出生日期")));
        unit = rs.text(QStringLiteral("工作单位"));
        post = rs.text(QStringLiteral("工作岗位"));
    }
    rs.close();
    // The photo file only feeds the print; it goes once the print is done, however it ends.
    const QString photo_file = write_photo_file(QStringLiteral("tmp"), member, photo);
    const auto remove_photo = qScopeGuard([&member] { remove_photo_file(QStringLiteral("tmp"), member); });

    ReportObject local;
    ReportObject* r = report_object(ReportKind::appraisal_book);
    ReportObject& report = r ? *r : local;
    report.set_connection(c);
    if (!report.load_template(QStringLiteral("dygrkpmx.grf"))) return false;
    const QList<QPair<const char*, QString>> boxes{{"党员编号", member}, {"党员姓名", name},   {"身份证号", id},
                                                   {"当前身份", identity}, {"性别", sex},      {"出生日期", birth},
                                                   {"工作单位", unit},     {"工作岗位", post}};
    for (const auto& [box, text] : boxes) report.control_by_name(QString::fromUtf8(box)).set_text(text);
    report.control_by_name(QStringLiteral("照片")).set_picture_file(photo_file);
    report.detail_grid().set_query(
        QStringLiteral("select 记录编号,考评执行日期,考评起始日期,考评截止日期,考评项目,考评结果,考评得分 from 党员考评记录表 "
                       "where 党员编号=? order by _key"),
        {member});
    return report.print_preview(parent);
}

}  // namespace md
