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
//   index 列甲, 列乙                   -- a plain index over columns
//
// Revisions: the lines before the first `revision N` line of a file are its revision 1; each
// `revision N` line (N counting up from 2) starts the next. A later revision may hold new
// `table` blocks and `alter <table>` blocks, whose column, `unique`, `index` and `seed` lines
// add to a table of an earlier revision (of any file read before this one). Every open of the
// program's database applies the revisions it has not seen yet, in one transaction: a missing
// table, column or index is added, and the seed rows of a table come with the table (or with
// the revision of their `alter` block); nothing that exists is dropped or rewritten. A past
// revision is never edited: a change is a new revision.
// Column kinds: autonumber, integer, smallint, bigint, double, currency, decimal, datetime,
// logical, text(N), memo, bytes. `decimal` holds money to the cent: numeric(14,2) on the server,
// a REAL locally that refuses anything but a number, as the server does.
// Qualifiers: primary, unique, notnull, default <literal>.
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
    int revision = 0;        // the revision that added the column (its table's own, or an alter's)
    int ado_type() const;
    // The default as a value of the column's kind; a null QVariant when there is none.
    QVariant default_variant() const;
    // Whether the whole number `n` fits a column of this integer kind on both backends (the
    // server refuses what the local file would store); true for other kinds.
    bool holds_integer(qint64 n) const;
};

struct SchemaIndex {
    QStringList columns;
    bool unique = false;
    int revision = 0;
    QStringList nulls_first;   // columns whose NULLs the server's index keeps first
    QString name(const QString& table) const;   // "ix_<table>_<columns>"
};

struct SchemaTable {
    QString name;
    QList<SchemaColumn> columns;
    QList<QStringList> unique_groups;               // constraints made with the table
    QList<QList<QPair<QString, QString>>> seeds;   // column -> literal, per seed row
    QList<int> seed_revisions;                      // the revision of each seed row
    QList<SchemaIndex> indexes;
    QString part;                                   // the schema file's base name ("core")
    int revision = 0;                               // the revision that made the table
    QString key_column() const;                        // the primary key column
    const SchemaColumn* column(const QString& name) const;  // case-insensitive
};

// One revision of one schema file: what it adds, in order.
struct SchemaStep {
    enum Kind { CreateTable, AddColumn, AddIndex, AddSeed } kind = CreateTable;
    QString table;
    int item = -1;   // the column, index or seed row of the table
};
struct SchemaRevision {
    QString part;
    int number = 0;
    QList<SchemaStep> steps;
};

class Schema {
public:
    // The program's schema (all built-in *.schema files), parsed once.
    static const Schema& instance();
    // Parses schema text; errors go to `error` (line number and reason).
    static Schema parse(const QString& text, QString* error = nullptr);
    // A schema made of files (base name, text) in the given order, as the program's is made of
    // its built-in files; errors go to error().
    static Schema from_files(const QList<QPair<QString, QString>>& files);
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
    // One table's CREATE statements and its seed INSERTs for a backend (the whole table as the
    // dictionary holds it).
    static QStringList table_ddl(const SchemaTable& t, DbKind kind);
    static QStringList seed_sql(const SchemaTable& t, DbKind kind, const QString& admin_password_hash = {});
    // What one step of a revision runs: the table as its own revision made it (with that
    // revision's indexes), one added column, one index, one seed row.
    static QStringList step_sql(const SchemaTable& t, const SchemaStep& step, DbKind kind,
                                const QString& admin_password_hash = {});
    static QString column_definition(const SchemaTable& t, const SchemaColumn& c, DbKind kind);

    // The revisions of the built-in files, files in the program's order, each file's in number
    // order; and the latest revision of each file.
    const QList<SchemaRevision>& revisions() const { return revisions_; }
    QHash<QString, int> latest_revisions() const;
    // The tables added by add_tables (tests): created when missing on every open, not counted in
    // any revision.
    QStringList untracked_tables() const { return untracked_; }
    // The table that records each file's revision in a database.
    static QString revision_table();
    static QString revision_table_ddl(DbKind kind);
    // Parse errors of the built-in files (empty when they are sound).
    QString error() const { return error_; }
    // The server creation script: statements separated by lines holding GO, with [DataName]
    // where the database name goes.
    QString postgres_script() const;

private:
    static Schema& program_schema();
    // Adds a parsed file's tables and revisions under `part`; false (with `error_`) on a clash.
    bool merge(Schema&& file, const QString& part);
    QList<SchemaTable> tables_;
    QHash<QString, int> index_;   // lower-case name -> position
    QList<SchemaRevision> revisions_;
    QStringList untracked_;
    // Blocks that alter a table the file does not define, applied when the file is merged.
    struct PendingAlter {
        QString table;
        int revision = 0;
        int line = 0;
        QList<SchemaColumn> columns;
        QList<SchemaIndex> indexes;
        QList<QList<QPair<QString, QString>>> seeds;
    };
    QList<PendingAlter> alters_;
    QString error_;
};

}  // namespace md
