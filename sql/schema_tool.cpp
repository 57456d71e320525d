// Writes files made from the built-in schema: `md_schema_tool --postgres-script <file>` writes
// the server database script (sqldb.db).
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[1] != QLatin1String("--postgres-script")) {
        std::fprintf(stderr, "usage: md_schema_tool --postgres-script <file>\n");
        return 2;
    }
    const md::Schema& schema = md::Schema::instance();
    // A schema error ends the run before the output file is opened, so an existing script stays
    // untouched.
    if (!schema.error().isEmpty()) {
        std::fprintf(stderr, "schema: %s\n", qPrintable(schema.error()));
        return 1;
    }
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    out.write(schema.postgres_script().toUtf8());
    // QSaveFile writes beside the target and commit() puts the result in place, so a failed write
    // returns 1 and keeps the earlier file.
    return out.commit() ? 0 : 1;
}
