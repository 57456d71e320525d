#include "core/DatabaseImportWindow.h"
#include "core/AppState.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseMaintenance.h"
#include "core/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/ui/Background.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <algorithm>
#include <climits>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace md {

namespace {
const QString kHomePrefix = QStringLiteral("首页");
// The backup file attached to the program's local file, so that the engine copies its rows.
const QString kSourceAlias = QStringLiteral("md_source");
}

DatabaseImportWindow::DatabaseImportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DatabaseImportWindow"));
    setWindowTitle(QStringLiteral("数据导入"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    auto* source_label = new QLabel(QStringLiteral("源数据库："), this);
    source_label->setObjectName(QStringLiteral("标签1"));
    source_edit_ = new QLineEdit(this);
    source_edit_->setObjectName(QStringLiteral("编辑框_源数据库"));
    choose_ = new QPushButton(QStringLiteral("选择"), this);
    choose_->setObjectName(QStringLiteral("按钮_选择"));
    import_ = new QPushButton(QStringLiteral("执行导入"), this);
    import_->setObjectName(QStringLiteral("按钮_执行导入"));
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("按钮_取消"));
    cancel_->setEnabled(false);
    tables_bar_ = new QProgressBar(this);
    tables_bar_->setObjectName(QStringLiteral("进度条1"));
    tables_bar_->setRange(0, 100);
    tables_bar_->setValue(0);
    rows_bar_ = new QProgressBar(this);
    rows_bar_->setObjectName(QStringLiteral("进度条2"));
    rows_bar_->setRange(0, 100);
    rows_bar_->setValue(0);
    auto* note = new QLabel(QStringLiteral("提示：只能导入本软件格式的数据库文件(.db)，且数据库结构应与本软件数据库一致。"
                                           "一般要导入本软件此前所备份的数据库文件。"),
                            this);
    note->setObjectName(QStringLiteral("标签2"));
    note->setWordWrap(true);

    layout->addWidget(source_label, 0, 0);
    layout->addWidget(source_edit_, 0, 1);
    layout->addWidget(choose_, 0, 2);
    layout->addWidget(tables_bar_, 1, 0, 1, 3);
    layout->addWidget(rows_bar_, 2, 0, 1, 3);
    layout->addWidget(note, 3, 0, 1, 2);
    layout->addWidget(import_, 3, 2);
    layout->addWidget(cancel_, 4, 2);
    resize(520, 180);

    connect(choose_, &QPushButton::clicked, this, &DatabaseImportWindow::on_choose_clicked);
    connect(import_, &QPushButton::clicked, this, &DatabaseImportWindow::on_import_clicked);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    on_created();
}

DatabaseImportWindow::~DatabaseImportWindow() = default;

int DatabaseImportWindow::exec() {
    if (!connected_) return Rejected;
    return QDialog::exec();
}

void DatabaseImportWindow::on_created() {
    // The target is the program's own database: the replacement must be one transaction on the
    // connection every other window reads.
    Connection* target = app().shared_connection;
    connected_ = target && (target->is_open() || connect_database(*target, app().db.is_sql_server));
    if (!connected_) {
        ui::message_box(QStringLiteral("数据库连接失败！请检查数据库配置信息。"), ui::Buttons::Ok, QString(), this);
        return;
    }
    import_queries_.clear();
    tables_ = maintained_table_names();
    for (const QString& t : tables_) import_queries_ << QStringLiteral("select * from ") + t;
}

void DatabaseImportWindow::on_choose_clicked() {
    const QString file = ui::open_file_name(QStringLiteral("选择源数据库"), QString(),
                                            QStringLiteral("数据库备份文件 (*.db);;所有文件 (*)"), this);
    if (!file.isEmpty()) source_edit_->setText(file);
}

QString DatabaseImportWindow::check_source(Connection& source, Connection& target) const {
    const QString source_file = QFileInfo(source.file_path()).canonicalFilePath();
    if (target.kind() == DbKind::Sqlite && !source_file.isEmpty() &&
        source_file == QFileInfo(target.file_path()).canonicalFilePath())
        return QStringLiteral("所选数据库就是程序正在使用的数据库，无需导入！");
    // Every database of ours has the core tables; a table that a backup from an older version
    // lacks is simply empty after the import.
    for (const char* t : {"管理员信息表", "用户单位信息", "用户权限信息表"})
        if (!source.table_exists(QString::fromUtf8(t)))
            return QStringLiteral("所选数据库不是本软件的数据库，请选择本软件此前所备份的数据库！");
    // A backup of a later build may hold what this program cannot place; one of an earlier build
    // fills the tables it has, into a database already brought up to date.
    if (source.holds_newer_schema()) return kNewerDatabaseText;
    return {};
}

bool DatabaseImportWindow::delete_import_target_tables(Connection& target) {
    for (const QString& t : tables_) {
        if (t.startsWith(kHomePrefix)) continue;   // overwritten in place instead
        if (!target.execute(QStringLiteral("delete from ") + t)) return false;
    }
    return true;
}

bool DatabaseImportWindow::copy_table_rows(Connection& source, Connection& target, const QString& table) {
    const SchemaTable* t = Schema::instance().table(table);
    if (!t || !source.table_exists(table)) return true;
    TableCopyOptions opt;
    opt.in_place = table.startsWith(kHomePrefix);
    if (source_attached_) opt.attached_source = kSourceAlias;
    opt.progress = [this](qint64 done, qint64 total) { return go_on(done, total); };
    return copy_table(source, target, *t, opt) && (opt.in_place || reset_autonumber_sequences(target, *t));
}

bool DatabaseImportWindow::go_on(qint64 rows_done, qint64 rows_total) {
    rows_done_ = rows_done;
    rows_total_ = rows_total;
    return !cancelled_;
}

void DatabaseImportWindow::show_progress() {
    const int n = int(qMax<qsizetype>(import_queries_.size(), 1));
    const qint64 total = rows_total_, done = rows_done_;
    tables_bar_->setValue(100 * tables_done_ / n);
    rows_bar_->setMaximum(int(std::clamp<qint64>(total, 1, INT_MAX)));
    rows_bar_->setValue(int(std::min<qint64>(done, INT_MAX)));
}

void DatabaseImportWindow::reject() {
    if (importing_) cancelled_ = true;
    else QDialog::reject();
}

void DatabaseImportWindow::on_import_clicked() {
    if (!ui::confirm(QStringLiteral("此操作会替换掉程序中的数据，为防万一，建议先备份程序数据。现确定要执行此操作么？"),
                     QString(), this))
        return;
    Connection* target = app().shared_connection;
    Connection source;
    const QString path = source_edit_->text().trimmed();
    // Opening the file (deriving its key takes a while) and reading what it holds run beside the
    // event loop too.
    QString refusal;
    const bool target_open = target && target->is_open();
    if (path.isEmpty() || !QFileInfo(path).isFile() || !ui::run_serving_events([&] {
            if (!source.open_local_file(path, settings::jet_database_password(), false, LocalFileUse::ReadOnlyCopy)) return false;
            if (target_open) refusal = check_source(source, *target);
            return true;
        })) {
        ui::message_box(QStringLiteral("连接源数据库时出现问题，请确认源数据库是否正常！"), ui::Buttons::Ok, QString(), this);
        return;
    }
    if (!target_open) {
        ui::message_box(QStringLiteral("数据库连接失败！请检查数据库配置信息。"), ui::Buttons::Ok, QString(), this);
        return;
    }
    if (!refusal.isEmpty()) {
        ui::message_box(refusal, ui::Buttons::Ok, QString(), this);
        return;
    }

    choose_->setEnabled(false);
    import_->setEnabled(false);
    cancel_->setEnabled(true);
    importing_ = true;
    cancelled_ = false;
    tables_bar_->setValue(0);
    tables_done_ = 0;
    rows_done_ = rows_total_ = 0;
    // The window is drawn first and may be cancelled before anything changes. The window is
    // modal: only its own controls take input while the import's thread works.
    QApplication::processEvents();
    const bool ok = !cancelled_ && ui::run_serving_events(
        [&] {
            // A long statement (emptying a large table, copying one) stops at once when cancelled.
            target->set_progress_hook([this] { return !cancelled_; });
            // Between two local files the engine copies the rows itself; otherwise they stream.
            source_attached_ = target->attach_file_of(source, kSourceAlias);
            bool done = false;
            {
                Transaction tx(*target);
                done = tx.ok() && delete_import_target_tables(*target) && !cancelled_;
                const int n = int(import_queries_.size());
                for (int i = 0; done && i < n; ++i) {
                    done = copy_table_rows(source, *target, tables_[i]) && !cancelled_;
                    tables_done_ = i + 1;
                }
                done = done && tx.commit();
            }
            if (source_attached_) target->detach(kSourceAlias);
            source_attached_ = false;
            target->set_progress_hook({});
            return done;
        },
        [this] { show_progress(); });
    source.close();
    importing_ = false;
    choose_->setEnabled(true);
    import_->setEnabled(true);
    cancel_->setEnabled(false);
    if (!ok) {
        tables_bar_->setValue(0);
        rows_bar_->setValue(0);
        ui::message_box(cancelled_ ? QStringLiteral("数据导入已取消，程序中的数据未作任何改动！")
                                   : QStringLiteral("数据导入失败，程序中的数据未作任何改动！"),
                        ui::Buttons::Ok, QString(), this);
        return;
    }
    ui::message_box(QStringLiteral("数据导入完成！"), ui::Buttons::Ok, QString(), this);
    accept();
}

}  // namespace md
