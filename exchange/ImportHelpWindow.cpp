/*
 * Shows a text file from the run directory in a read-only window of its own. The constructor loads
 * the text once through help_text(), so a file edited later shows up only in a window opened
 * afterwards.
 */
#include "exchange/ImportHelpWindow.h"

#include "platform/ini/RunDir.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace md::exchange {

ImportHelpWindow::ImportHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("ImportHelpWindow"));
    setWindowTitle(QStringLiteral("数据导入操作帮助"));
    setAttribute(Qt::WA_DeleteOnClose);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("编辑框1"));
    text_->setReadOnly(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(text_);
    resize(560, 460);
    text_->setPlainText(help_text(run_path(QStringLiteral("excel导入说明.txt"))));
}

QString ImportHelpWindow::help_text(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy proxy; storing it as a QString runs the conversion, which has to
    // happen before hasError() is asked.
    const QString as_utf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return as_utf8;
    QStringDecoder gbk("GB18030");
    if (gbk.isValid())
        return gbk.decode(bytes);
    // Latin-1 maps each byte to a character, so this last resort cannot fail where the GB18030
    // codec is absent.
    return QString::fromLatin1(bytes);
}

}  // namespace md::exchange
