#pragma once
// The appraisal report of one member (按钮_打印考评报表): the member's boxes, photo and stored
// appraisal rows, read on the program's connection.
class QString;
class QWidget;

namespace md {

// Previews report/dygrkpmx.json for `member`; false when it could not be shown. The photo goes
// to tmp/<member>.jpg only when that name stays inside tmp/ (else the picture box is empty).
bool print_appraisal_report(const QString& member, QWidget* parent = nullptr);

}  // namespace md
