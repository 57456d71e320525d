/*
 * Seeds the organisational-life tables with direct inserts and works a window's controls by name,
 * so a test goes through the same widgets a user would. A test builds a Fixture first, fills rows
 * through its connection, then opens windows that read the same database. The row makers return
 * the result of execute, and a test has to check it. The control helpers report a missing widget
 * through QtTest macros, which leave only the helper: the calling test runs on with the failure
 * recorded.
 */
#pragma once
// What the organisational-life tests share: a database the windows reach as the program's own,
// a private run directory, a harness that answers the message boxes, and small row makers.
#include "core/AppState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedDatabase.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace orglife_test {

using md::test::child;

// A small picture file's bytes, told apart by its colour.
inline QByteArray picture_bytes(QRgb colour, const char* format = "PNG", int w = 40, int h = 30) {
    // RGB32 has no transparency, so only the red, green and blue parts of colour tell two pictures
    // apart.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// The base opens the database before home and harness are built, and the constructor body logs in
// after all three exist. Destruction runs the other way, so the database outlives the run
// directory and the harness.
struct Fixture : md::test::SharedDatabase {
    explicit Fixture(const QString& backend) : SharedDatabase(backend) {
        md::test::log_in_as(QStringLiteral("admin"));
    }
    md::Connection& c() { return db.conn(); }
    md::SqlDialect app_dialect() const { return md::app().dialect(); }
    // TreeCode comes from id alone: unit(7, 3, ...) stores 0>7, and parent goes only into 父ID.
    bool unit(int id, int parent, const char* name) {
        return c().execute(QStringLiteral("insert into 组织机构信息表 (本ID, 父ID, TreeCode, 机构名称) values (?, ?, ?, ?)"),
                           {id, parent, QStringLiteral("0>%1").arg(id), QString::fromUtf8(name)});
    }
    // The day is stored as a date and time at midnight.
    bool meeting(const char* number, const char* category, const char* unit, const QDate& day, const char* topic,
                 const char* place = "会议室", const char* summary = "") {
        return c().execute(QStringLiteral("insert into 组织生活会记录表 (会议编号, 会议类别, 开展支部, 会议日期, 会议地点, 会议主题, "
                                          "会议摘要) values (?, ?, ?, ?, ?, ?, ?)"),
                           {QString::fromUtf8(number), QString::fromUtf8(category), QString::fromUtf8(unit),
                            QDateTime(day, QTime(0, 0)), QString::fromUtf8(place), QString::fromUtf8(topic),
                            QString::fromUtf8(summary)});
    }
    bool education(const char* number, const char* category, const char* unit, const QDateTime& start,
                   const QDateTime& end, const char* topic, const char* content = "") {
        return c().execute(QStringLiteral("insert into 教育活动记录表 (活动编号, 教育类别, 开展支部, 开始时间, 截止时间, 活动地点, "
                                          "教育主题, 教育内容) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {QString::fromUtf8(number), QString::fromUtf8(category), QString::fromUtf8(unit), start, end,
                            QStringLiteral("党校"), QString::fromUtf8(topic), QString::fromUtf8(content)});
    }
    bool photo(const QString& activity, const QString& number, const QString& caption, const QByteArray& bytes) {
        return c().execute(QStringLiteral("insert into 活动图片表 (活动编号, 图片编号, 图片说明, 图片数据) values (?, ?, ?, ?)"),
                           {activity, number, caption, bytes});
    }
    bool activity(const char* number, const char* name, const char* summary = "") {
        return c().execute(QStringLiteral("insert into 活动信息表 (记录编号, 开展时间, 活动名称, 活动摘要) values (?, ?, ?, ?)"),
                           {QString::fromUtf8(number), QDateTime(QDate(2016, 1, 5), QTime(0, 0)),
                            QString::fromUtf8(name), QString::fromUtf8(summary)});
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return c().scalar(sql, params); }
    // The table name is joined into the statement because a placeholder can stand for a value but
    // not for a table. toInt turns a null result into 0.
    int count(const char* table) {
        return c().scalar(QStringLiteral("select count(*) from ") + QString::fromUtf8(table)).toInt();
    }
    // A second workstation on the same database.
    std::unique_ptr<md::Connection> other() {
        auto o = std::make_unique<md::Connection>();
        // A null pointer means the second connection did not open, so callers test it before use.
        // The caller owns the connection and should let it go before the Fixture.
        return db.open_second(*o) ? std::move(o) : nullptr;
    }
    // A picture file in the run directory.
    QString write_file(const QString& name, const QByteArray& bytes) {
        const QString path = home.file(name);
        QFile f(path);
        // An empty path tells the caller that the file could not be created. On success the local
        // QFile flushes and closes as the function returns, so the bytes are on disk when the path
        // is used.
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(bytes);
        return path;
    }

    md::test::TestHome home;
    md::ui::TestHarness harness;
};

inline void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    // click() runs directly connected slots before it returns, and does nothing on a disabled
    // button. A button that opens a modal editor returns only once that editor is closed.
    b->click();
}
inline void set_text(QWidget* w, const char* name, const QString& text) {
    if (auto* e = child<QLineEdit>(w, name)) e->setText(text);
    else if (auto* p = child<QPlainTextEdit>(w, name)) p->setPlainText(text);
    else QFAIL(name);
}
inline QString text_of(QWidget* w, const char* name) {
    if (auto* e = child<QLineEdit>(w, name)) return e->text();
    if (auto* p = child<QPlainTextEdit>(w, name)) return p->toPlainText();
    // The marker makes a comparison fail with the missing control's name in the output.
    return QStringLiteral("<no %1>").arg(QString::fromUtf8(name));
}
inline bool enabled(QWidget* w, const char* name) { return child<QWidget>(w, name)->isEnabled(); }
inline void choose(QWidget* w, const char* combo, const QString& item) {
    auto* c = child<QComboBox>(w, combo);
    // findText matches the whole caption with its case and gives -1 when it is absent.
    // setCurrentIndex then signals only if the index really changes.
    const int i = c->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    c->setCurrentIndex(i);
}

// Opens the organisation picker of an editor and picks the item with that caption.
inline void pick_org(QWidget* editor, const QString& caption) {
    click(editor, "按钮_选择组织");
    auto* tree = child<QTreeWidget>(editor, "树型框1");
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(caption));
    // No mouse event takes place, so the signal is emitted by hand. Of several items with the same
    // caption, the last one found is picked.
    emit tree->itemClicked(found.last(), 0);
}

}  // namespace orglife_test
