#pragma once
// Attachments kept in the database (附件文件表) as well as in their folder of the run directory,
// so that a file uploaded on one workstation opens on another of the same shared database.
//
//   AttachmentStore store(conn, "data/rzfj");
//   store.upload(chosen_file, "\\data\\rzfj\\ZW20160001.pdf");   // both or nothing
//   QString file = store.local_copy("\\data\\rzfj\\ZW20160001.pdf");  // empty: nothing stored
//
// Stored paths are checked to lie inside the folder before any file is read or written.
#include <QString>

namespace md {

class Connection;

class AttachmentStore {
public:
    AttachmentStore(Connection& c, const QString& folder);

    // True when `stored_path` names a file inside the folder.
    bool inside(const QString& stored_path) const;
    // Stores the bytes of `source` under `stored_path` (replacing an earlier upload) and writes
    // the folder's copy, in one transaction: false, and nothing changed, when anything fails.
    bool upload(const QString& source, const QString& stored_path);
    // The folder's copy of `stored_path`, refreshed from the stored bytes; the copy on disk when
    // nothing is stored; empty when there is neither (or the path leaves the folder).
    QString local_copy(const QString& stored_path);
    // Gives the file of `from` the path `to`, inside the caller's transaction: its bytes (stored,
    // else the folder's copy) are stored under `to`, replacing what is kept there (the caller
    // knows no row holds it), and the folder's copy is written; `from` keeps its bytes only when
    // `keep_from`. True with nothing to do when there is no file under `from`; false, and no
    // file left under `to`, when anything fails.
    bool move(const QString& from, const QString& to, bool keep_from);

private:
    Connection& c_;
    QString folder_;
};

}  // namespace md
