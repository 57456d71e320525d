#pragma once
// The writes and reads of a record book, without widgets: numbering, the checked add, change,
// delete and batch add, each in one transaction with the book's hooks. Values are column ->
// value in the forms' normal form (forms/RecordFields.h: texts, QDateTime or null, numbers).
//
//   BookStore store(setup, conn);
//   QString no = store.insert(member, proposed_no, values);    // the number stored, empty on failure
//   store.update(member, no, changed_values);                  // false when no row changed
//   store.remove(member, no);                                  // Deleted / NotFound / Failed
//   store.insert_batch(members, *values, &numbers);            // all or nothing
//
// Numbers: the greatest stored sequence of the prefix and year (or of the member) by value, plus
// one; the key is UNIQUE, and a number another workstation took meanwhile is drawn again.
#include "recordbook/BookSetup.h"
#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace md {

class Connection;

class BookStore {
public:
    BookStore(const BookSetup& setup, Connection& c);
    // The store keeps a reference to its setup, which must outlive it.
    BookStore(BookSetup&&, Connection&) = delete;

    // The number 新增 proposes for `member` (empty when it cannot be read).
    QString next_record_no(const QString& member, const QDate& day = QDate::currentDate()) const;

    // Adds the member's row under `proposed` when that number is free (and of this year's
    // prefix), else under the next one; runs hooks.after_write; returns the number stored, or
    // an empty text when nothing was stored.
    QString insert(const QString& member, const QString& proposed, const QVariantMap& values,
                   const QDate& day = QDate::currentDate());
    // Changes the member's row `record_no` (only the columns given; none still checks that the
    // row is there); false when the statement failed or changed no row.
    bool update(const QString& member, const QString& record_no, const QVariantMap& values);

    enum class DeleteResult { Deleted, NotFound, Failed };
    DeleteResult remove(const QString& member, const QString& record_no);

    // One row per member in list order, numbered on from one draw of the greatest number, in one
    // transaction; `numbers` gets the numbers stored. False when nothing was stored.
    bool insert_batch(const QStringList& members, const QVariantMap& values, QStringList* numbers = nullptr,
                      const QDate& day = QDate::currentDate());

    // The member's row `record_no` (every column by name); false when there is none.
    bool read(const QString& member, const QString& record_no, QVariantMap& row) const;

    // The grid's statement and its values: the member's rows in insertion order.
    QString grid_sql() const;

private:
    RecordNumberScheme scheme_for(const QString& member) const;
    QString number_filter() const;
    qint64 greatest(const QString& member, const QDate& day) const;
    bool insert_row(const QString& member, const QString& no, const QVariantMap& values);
    // The INSERT of `rows` rows (number, member, then `columns`); empty when a column is not the
    // table's.
    QString insert_sql(const QStringList& columns, int rows) const;
    // One row's values in the order of insert_sql: number, member, then the values by column.
    static void add_row_values(QVariantList& params, const QString& member, const QString& no, const QVariantMap& values);
    bool exists(const QString& no) const;
    QString quoted(const QString& name) const;

    const BookSetup& setup_;
    Connection& c_;
    QStringList insert_columns_;   // the columns insert_sql_ was made for
    QString insert_sql_;
};

}  // namespace md
