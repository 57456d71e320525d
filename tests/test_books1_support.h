#pragma once
// Driving the record-book windows through their named controls, for the books' tests.
#include "tests/support/Modal.h"
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace md::test {

inline void click(QWidget* w, const char* name) {
    auto* b = child<QPushButton>(w, name);
    QVERIFY2(b, name);
    b->click();
}

inline void set_box(QWidget* w, const char* name, const QString& text) { child<QLineEdit>(w, name)->setText(text); }

// Chooses `text` in a combo as a user does: the list drops down (and refills), then the item.
inline void pick(QWidget* w, const char* combo, const QString& text) {
    auto* c = child<QComboBox>(w, combo);
    QVERIFY2(c, combo);
    c->showPopup();
    c->hidePopup();
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
    // A user's pick emits both.
    emit c->activated(i);
    emit c->textActivated(c->itemText(i));
}

// A PDF's text; compatibility forms folded back.
inline QString pdf_text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

}  // namespace md::test
