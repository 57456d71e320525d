#pragma once
// The schema dictionary: every table, its columns, their kinds and ADO type codes, read from the
// *.schema files built into the program. Both backends create their tables from it and report
// the same type codes and column spellings through it.
//
// File format (one file per subsystem, sql/<name>.schema):
//   # comment
//   table 用户权限信息表
//     ID        autonumber            -- integer key assigned by the database
//     用户编号   text(50) unique notnull
//     金额       currency default 0
//     备注       memo
//   unique 列甲, 列乙                  -- a UNIQUE constraint over several columns
//   seed 列甲='甲' 列乙=0              -- a row that a new database starts with (`seed` alone: a
//                                       row of defaults)
// Column kinds: autonumber, integer, smallint, bigint, double, currency, decimal, datetime,
// logical, text(N), memo, bytes. `decimal` holds money to the cent: numeric(14,2) on the server,
// a REAL locally that refuses anything but a number, as the server does. Qualifiers: primary, unique, notnull, default <literal>.
// Literals: 'quoted text' (quotes doubled inside), numbers, true/false, null.
// A table without `primary` gets the first autonumber column as its key; every table without
// any gets a hidden autonumber key "_key" so that "the first row" is always well defined.
#include "platform/db/Connection.h"
#include <QHash>
#include <QPair>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace md {

enum class ColumnKind { AutoNumber, Integer, SmallInt, BigInt, Double, Currency, DateTime, Logical, Text, Memo, Bytes, Decimal };

struct SchemaColumn {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int length = 0;          // text(N)
    bool primary = false, unique = false, not_null = false;
    QString default_value;   // literal as written, empty when none
    bool hidden = false;     // the added key "_key": finds rows, never shown
    int ado_type() const;
    // The default as a value of the column's kind; a null QVariant when there is none.
    QVariant default_variant() const;
};

struct SchemaTable {
    QString name;
    QList<SchemaColumn> columns;
    QList<QStringList> unique_groups;
    QList<QList<QPair<QString, QString>>> seeds;   // column -> literal, per seed row
    QString key_column() const;                        // the primary key column
    const SchemaColumn* column(const QString& name) const;  // case-insensitive
};

class Schema {
public:
    // The program's schema (all built-in *.schema files), parsed once.
    static const Schema& instance();
    // Parses schema text; errors go to `error` (line number and reason).
    static Schema parse(const QString& text, QString* error = nullptr);
    // Adds the tables of schema text to the program's schema (for tests); call it before any
    // database is opened. False when the text does not parse or names a known table.
    static bool add_tables(const QString& text, QString* error = nullptr);

    const SchemaTable* table(const QString& name) const;   // case-insensitive
    QList<const SchemaTable*> tables() const;
    QStringList table_names() const;
    // True when `column` is a column of `table` (used to check names picked in combos before
    // they go into SQL text).
    bool has_column(const QString& table, const QString& column) const;

    // DDL for each backend, one statement per entry.
    QStringList sqlite_ddl() const;
    QStringList postgres_ddl() const;
    // Functions both backends offer (created by the server script, registered on every local
    // connection).
    static QStringList postgres_function_ddl();
    // One table's CREATE statements and its seed INSERTs for a backend.
    static QStringList table_ddl(const SchemaTable& t, DbKind kind);
    static QStringList seed_sql(const SchemaTable& t, DbKind kind, const QString& admin_password_hash = {});
    // Parse errors of the built-in files (empty when they are sound).
    QString error() const { return error_; }
    // The server creation script: statements separated by lines holding GO, with [DataName]
    // where the database name goes.
    QString postgres_script() const;

private:
    static Schema& program_schema();
    QList<SchemaTable> tables_;
    QHash<QString, int> index_;   // lower-case name -> position
    QString error_;
};

}  // namespace md
