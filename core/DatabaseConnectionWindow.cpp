/*
 * Lets the user choose a database, opens the program's shared connection on it and then runs the
 * login. The boxes are filled from ini/sys.ini; connecting copies them into app().db, and they are
 * written back only after the open succeeded, so a failed attempt leaves the file as it was. A
 * failed server attempt also reveals the create button, which works from the values that attempt
 * left in app().db and not from the boxes. Both ways close the shared connection before opening it
 * again, because connect_database does not close an earlier one.
 */
#include "core/DatabaseConnectionWindow.h"
#include "core/AppState.h"
#include "core/ConnectingWindow.h"
#include "core/DatabaseConnect.h"
#include "core/DatabaseCreationWindow.h"
#include "core/LoginWindow.h"
#include "core/Settings.h"
#include "core/ShapedWindow.h"
#include "core/Startup.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include "platform/ui/MessageBox.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace md {

static QString sys_ini() { return run_path(QStringLiteral("ini/sys.ini")); }
static const QString kSection = QStringLiteral("数据库");
// Used for both the sealed read and the sealed write; the two have to name the same key or the
// kept password is not found at the next start.
static const QString kPasswordKey = QStringLiteral("SQL数据库访问密码");

static QLabel* make_label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

static QLineEdit* make_edit(QWidget* parent, const char* name, const char* text) {
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(QString::fromUtf8(name));
    return e;
}

DatabaseConnectionWindow::DatabaseConnectionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DatabaseConnectionWindow"));
    setWindowTitle(QStringLiteral("系统数据库连接选择"));
    set_shape_picture(this, connection_window_picture(QSize(520, 420)));

    auto* title = make_label(this, "透明标签_软件名称", "系统数据库连接选择");
    title->setStyleSheet(QStringLiteral("color:white;font-size:20px;font-weight:bold;"));
    // The title is placed by hand, outside the layout. It ends at 14 + 36 = 50, and the layout's
    // top margin of 76 keeps the grid below it.
    title->setGeometry(64, 14, 420, 36);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    int row = 0;
    grid->addWidget(make_label(this, "透明标签2", "数据库类别"), row, 0);
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("组合框_数据库连接方式"));
    kind_->setEditable(true);   // the kind read from sys.ini may be any text
    kind_->setInsertPolicy(QComboBox::NoInsert);   // the list holds the two kinds only
    kind_->addItems({kKindSqlServer, kKindLocal});
    kind_->setEditText(kKindSqlServer);
    grid->addWidget(kind_, row++, 1);

    net_label_ = make_label(this, "透明标签1", "网络数据库路径");
    net_path_ = make_edit(this, "编辑框_网络数据库地址", "");
    grid->addWidget(net_label_, row, 0);
    grid->addWidget(net_path_, row++, 1);

    server_ = make_edit(this, "编辑框_SQL服务器地址", "127.0.0.1");
    // An empty instance is the server's default port; the role has no default.
    instance_ = make_edit(this, "编辑框_SQL实例名称", "");
    user_ = make_edit(this, "编辑框_SQL用户名", "");
    password_ = make_edit(this, "编辑框_SQL访问密码", "");
    password_->setEchoMode(QLineEdit::Password);
    // Each row's label and box also go into sql_controls_, which on_kind_selected shows or hides
    // as a whole; a server box added outside this table must be put there too.
    const struct { const char* label; const char* text; QWidget* box; } sql_rows[] = {
        {"透明标签_SQL服务器地址", "SQL数据库主机地址", server_},
        {"透明标签_SQL实例名称", "SQL数据库实例名称", instance_},
        {"透明标签_SQL用户名", "数据库用户名", user_},
        {"透明标签_SQL访问密码", "访问密码", password_},
    };
    for (const auto& r : sql_rows) {
        QLabel* l = make_label(this, r.label, r.text);
        grid->addWidget(l, row, 0);
        grid->addWidget(r.box, row++, 1);
        sql_controls_ << l << r.box;
    }
    QLabel* mode_label = make_label(this, "透明标签_运行方式", "运行方式");
    run_mode_ = new QComboBox(this);
    run_mode_->setObjectName(QStringLiteral("组合框_系统运行方式"));
    run_mode_->addItems({QStringLiteral("本地单机"), QStringLiteral("联网协同")});
    grid->addWidget(mode_label, row, 0);
    grid->addWidget(run_mode_, row++, 1);
    // The run mode is asked for only with a server; the other kinds get a fixed one in
    // on_connect_clicked.
    sql_controls_ << mode_label << run_mode_;

    hint_ = new QPlainTextEdit(QStringLiteral("网络数据库连接方式要求确保局域网连通，并已把主机上共享数据库所在的文件夹挂载到本机。"
                                              "网络数据库路径填写该文件夹在本机的完整路径，例如：/mnt/共享数据库"), this);
    hint_->setObjectName(QStringLiteral("编辑框1"));
    hint_->setReadOnly(true);
    hint_->setFixedHeight(80);
    hint_->setStyleSheet(QStringLiteral("QPlainTextEdit{background:transparent;color:#6d4c41;border:1px solid #e0d5c5;}"));
    grid->addWidget(hint_, row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    connect_ = new QPushButton(QStringLiteral("连接"), this);
    connect_->setObjectName(QStringLiteral("图形按钮_连接"));
    create_ = new QPushButton(QStringLiteral("创建数据库"), this);
    create_->setObjectName(QStringLiteral("图形按钮_创建SQL数据库"));
    // Stays hidden until a server connection has failed, since creating needs the values such an
    // attempt stores.
    create_->hide();
    exit_ = new QPushButton(QStringLiteral("退出"), this);
    exit_->setObjectName(QStringLiteral("图形按钮_退出"));
    style_picture_button(connect_, QColor(0xb7, 0x1c, 0x1c));
    style_picture_button(create_, QColor(0x2e, 0x6d, 0xa4));
    style_picture_button(exit_, QColor(0x75, 0x75, 0x75));
    buttons->addStretch();
    buttons->addWidget(connect_);
    buttons->addWidget(create_);
    buttons->addWidget(exit_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(28, 76, 28, 22);
    outer->addLayout(grid);
    outer->addStretch();
    outer->addLayout(buttons);

    // Picking another entry can reach the handler through both signals. It only sets visibility
    // from the current text, so running twice changes nothing.
    connect(kind_, &QComboBox::textActivated, this, [this] { on_kind_selected(); });
    // A typed kind is the kind the connection uses, so the boxes shown follow it too.
    connect(kind_, &QComboBox::editTextChanged, this, [this] { on_kind_selected(); });
    connect(connect_, &QPushButton::clicked, this, [this] { on_connect_clicked(); });
    connect(create_, &QPushButton::clicked, this, [this] { on_create_database_clicked(); });
    connect(exit_, &QPushButton::clicked, this, [this] { on_exit_clicked(); });
    // Has to come last: it fills the boxes and walks sql_controls_, so every widget must exist by
    // now.
    on_created();
}

void DatabaseConnectionWindow::on_created() {
    // Read without defaults: a missing key replaces the design text with the empty text.
    const QString f = sys_ini();
    kind_->setEditText(ini::read(f, kSection, QStringLiteral("数据库连接方式")));
    net_path_->setText(ini::read(f, kSection, QStringLiteral("网络数据库地址")));
    server_->setText(ini::read(f, kSection, QStringLiteral("SQL数据库服务器地址")));
    instance_->setText(ini::read(f, kSection, QStringLiteral("SQL数据库实例名称")));
    user_->setText(ini::read(f, kSection, QStringLiteral("SQL数据库用户名")));
    // The kept password opens only with this installation's key; otherwise the box stays empty.
    password_->setText(settings::read_sealed(f, kSection, kPasswordKey));
    // Called explicitly because editTextChanged stays silent when the text read equals the one
    // already set, as with a saved kKindSqlServer; the network row would then remain visible.
    on_kind_selected();
}

// connection_kind treats whatever is not exactly one of the two listed texts as Network. A
// half-typed kind, or the empty text of a missing key, therefore shows the network path row and
// hides the server rows.
void DatabaseConnectionWindow::on_kind_selected() {
    const ConnectionKind k = connection_kind(kind_->currentText());
    const bool sql = k == ConnectionKind::SqlServer;
    for (QWidget* w : sql_controls_) w->setVisible(sql);
    const bool net = k == ConnectionKind::Network;
    net_path_->setVisible(net);
    net_label_->setVisible(net);
}

// The server values come from app().db, which holds what the successful connection used, while the
// kind comes from the combo. Only the keys of the kind in use are written, so the other kind's
// saved values survive a switch.
void DatabaseConnectionWindow::write_settings_after_success(bool sql_server) {
    const QString f = sys_ini();
    const AppState& a = app();
    ini::write(f, kSection, QStringLiteral("数据库连接方式"), kind_->currentText());
    if (sql_server) {
        ini::write(f, kSection, QStringLiteral("SQL数据库服务器地址"), a.db.sql_server_address);
        ini::write(f, kSection, QStringLiteral("SQL数据库实例名称"), a.db.sql_instance_name);
        ini::write(f, kSection, QStringLiteral("SQL数据库用户名"), a.db.sql_user_name);
        // Kept sealed, never in clear, so the next start need not ask for it again.
        settings::write_sealed(f, kSection, kPasswordKey, a.db.sql_password);
    } else {
        // Local connections pass here too and save the path box as it stands, hidden or not, so a
        // network path loaded at the start is kept.
        ini::write(f, kSection, QStringLiteral("网络数据库地址"), net_path_->text());
    }
}

bool DatabaseConnectionWindow::connect_sql_server_with_progress() {
    ConnectingWindow progress;
    progress.show();
    // The open below blocks this thread, so the notice has to be given a chance to paint first.
    // User input is held back, or a second click on the connect button could start another attempt
    // inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Connection& c = *app().shared_connection;
    c.close();
    return connect_database(c, true);
}

// app().db is filled before the attempt because connect_database reads its address, user and
// password from there. is_sql_server, from which dialect() picks the SQL dialect, changes only
// after success.
void DatabaseConnectionWindow::on_connect_clicked() {
    AppState& a = app();
    const ConnectionKind k = connection_kind(kind_->currentText());
    if (k == ConnectionKind::SqlServer) {
        // The instance is not tested, as an empty one selects the default port.
        if (server_->text().isEmpty() || user_->text().isEmpty() || password_->text().isEmpty()) {
            ui::message_box(QStringLiteral("请输入SQL数据库的地址、实例名称、用户名、访问密码等信息！"), ui::Buttons::Ok, {}, this);
            return;
        }
        a.db.sql_server_address = server_->text();
        a.db.sql_instance_name = instance_->text();
        a.db.sql_user_name = user_->text();
        a.db.sql_password = password_->text();
        // Server "host" with instance "5433" becomes host\5433, which open_postgres_database
        // splits at the backslash into host and port; a name that is not a number leaves the
        // default port in place.
        a.db.database_address = a.db.sql_instance_name.isEmpty()
                                    ? a.db.sql_server_address
                                    : a.db.sql_server_address + QLatin1Char('\\') + a.db.sql_instance_name;
        a.db.run_mode = run_mode_->currentText();
        if (!connect_sql_server_with_progress()) {
            create_->show();
            report_connect_failure(*a.shared_connection,
                                   QStringLiteral("数据库连接失败，如果是SQL数据库，请确SQL连接配置信息是否正确！"), this);
            return;
        }
        a.db.is_sql_server = true;
        write_settings_after_success(true);
    } else {
        // A folder of /mnt/share/ becomes /mnt/share/dy.db. Text that is not a full path gives an
        // empty address.
        a.db.database_address = k == ConnectionKind::Local ? local_database_path()
                                                           : network_database_path(net_path_->text());
        Connection& c = *a.shared_connection;
        c.close();
        // Only the local kind may create a missing file; a mistyped network folder must end in the
        // failure message and not in a new, empty database.
        if (!connect_database(c, false, a.db, k == ConnectionKind::Local)) {
            report_connect_failure(c, QStringLiteral("数据库连接失败，如果是网络数据库，请确认路径输入是否正确！"), this);
            return;
        }
        a.db.is_sql_server = false;
        a.db.run_mode = QStringLiteral("本地单机");
        write_settings_after_success(false);
    }

    // The names were gathered while the connection was being prepared, and are told before the
    // login because a renamed user has to log in under the new name.
    tell_renamed_users(this);
    // The login window shows the unit's name, so it is read before the login.
    a.shared_recordset->bind(a.shared_connection);
    load_unit_name();
    // From here closeEvent lets the window go without asking whether to leave the program.
    finished_ = true;
    hide();
    {
        LoginWindow login(parentWidget());
        login.exec();
    }
    accept();
}

// Returns the trimmed, non-empty pieces in order. "A", "GO", "GO", "B" on four lines gives A and
// B: the empty piece between the separators is dropped, and the text after the last one still
// counts. The comparison is case-sensitive, so a line "go" stays part of its statement.
QStringList DatabaseConnectionWindow::split_script(const QString& script) {
    // Only a line holding GO alone separates statements: a word containing GO never does.
    QStringList pieces;
    QString current;
    const QStringList lines = script.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString& line : lines) {
        if (line.trimmed() == QLatin1String("GO")) {
            if (!current.trimmed().isEmpty()) pieces << current.trimmed();
            current.clear();
        } else {
            current += line + QLatin1Char('\n');
        }
    }
    if (!current.trimmed().isEmpty()) pieces << current.trimmed();
    return pieces;
}

// The kind is checked again because the create button, once shown, stays visible when the user
// switches to another kind.
void DatabaseConnectionWindow::on_create_database_clicked() {
    if (connection_kind(kind_->currentText()) != ConnectionKind::SqlServer) {
        ui::message_box(QStringLiteral("请切换数据库连接方式为 SQL数据库"), ui::Buttons::Ok, {}, this);
        return;
    }
    if (!ui::confirm(QStringLiteral("执行此操作前，请确保所连接的电脑上已安装了PostgreSQL数据库服务；如果已要有SQL数据库，"
                                    "就不必再创建。现在确定继续此操作么？"), {}, this))
        return;
    create_sql_database();
}

// Works in stages: connect to the maintenance database, make sure the target does not exist,
// create it, reconnect to it, run the rest of the script in one transaction, and drop it again if
// that fails. The shared connection is closed at the end even on success, so the user still has to
// press connect.
void DatabaseConnectionWindow::create_sql_database() {
    AppState& a = app();
    Connection& c = *a.shared_connection;
    c.close();
    // Only the values of a connection attempt name a server; with none, libpq would pick one.
    if (a.db.sql_server_address.isEmpty() || a.db.sql_user_name.isEmpty()) {
        ui::message_box(QStringLiteral("请输入SQL数据库的地址、实例名称、用户名、访问密码等信息！"), ui::Buttons::Ok, {}, this);
        return;
    }
    DatabaseCreationWindow log;
    log.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // A PostgreSQL session belongs to one database: the new one cannot be connected to before it
    // exists, nor dropped by a session connected to it. Creating and dropping therefore both go
    // through this one.
    const QString maintenance = QStringLiteral("postgres");
    const auto open_maintenance = [&](const QString& address) {
        return open_postgres_database(c, address, maintenance, a.db.sql_user_name, a.db.sql_password);
    };
    // The server the connection attempt named, and no other: a port that does not answer is reported.
    const QString address = a.db.database_address;
    if (!open_maintenance(address)) {
        ui::message_box(QStringLiteral("数据库初始连接失败，请检查相关内容输入是否正确！"), ui::Buttons::Ok, {}, this);
        return;
    }
    const auto fail = [&](const QString& server_message) {
        c.close();
        ui::message_box(QStringLiteral("数据库创建失败，没有创建任何内容。服务器返回的信息：\n") + server_message,
                        ui::Buttons::Ok, {}, this);
    };

    // An existing database keeps its rows: running the script again would seed them twice.
    const QVariant exists = c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {kCatalogName});
    // An invalid value means the query itself failed, which must not be taken for a count of zero.
    if (!exists.isValid()) {
        fail(c.last_error());
        return;
    }
    if (exists.toLongLong() > 0) {
        c.close();
        ui::message_box(QStringLiteral("数据库") + kCatalogName + QStringLiteral("已经存在，没有作任何改动，请直接连接数据库！"),
                        ui::Buttons::Ok, {}, this);
        return;
    }

    QFile f(run_path(QStringLiteral("sqldb.db")));
    QString script;
    // A file that cannot be opened leaves the script empty, so it ends in the same message as an
    // incomplete one.
    if (f.open(QIODevice::ReadOnly)) script = QString::fromUtf8(f.readAll());
    QStringList pieces = split_script(script);
    // The first piece is run alone, outside the transaction, so it has to be the one that creates
    // the database.
    if (pieces.isEmpty() || !pieces.first().contains(QStringLiteral("CREATE DATABASE"), Qt::CaseInsensitive)) {
        c.close();
        ui::message_box(QStringLiteral("数据库创建脚本 sqldb.db 不存在或内容不完整，数据库没有创建！"), ui::Buttons::Ok, {}, this);
        return;
    }

    const auto outcome = [](bool ok) { return ok ? QStringLiteral("成功") : QStringLiteral("失败"); };
    const QString admin_hash = initial_admin_password_hash();
    // Placeholders are filled in only for execution; the log window is given the raw piece, so the
    // admin password hash does not appear there.
    const auto statement_of = [&](const QString& piece) {
        QString statement = piece;
        statement.replace(QStringLiteral("[DataName]"), kCatalogName);
        statement.replace(QStringLiteral("[AdminPasswordHash]"), admin_hash);
        return statement;
    };

    // The database itself cannot be made inside a transaction; everything in it is, so that a
    // failed piece leaves no half-made tables behind.
    const QString create = pieces.takeFirst();
    const bool created = c.execute(statement_of(create));
    log.append(create + QStringLiteral("\r\n执行结果：") + outcome(created));
    if (!created) {
        fail(c.last_error());
        return;
    }
    // Keeps the server's text from the moment of failure, because the connection is closed and
    // used again for the clean-up before the text is shown.
    QString error;
    c.close();
    bool ok = open_postgres_database(c, address, kCatalogName, a.db.sql_user_name, a.db.sql_password);
    log.append(QStringLiteral("连接数据库 ") + kCatalogName + QStringLiteral("\r\n执行结果：") + outcome(ok));
    if (!ok) error = c.last_error();
    if (ok) {
        // The enclosing block ends the transaction object before the connection is closed and the
        // database possibly dropped.
        Transaction tx(c);
        ok = tx.ok();
        if (!ok) error = c.last_error();
        for (const QString& piece : std::as_const(pieces)) {
            // Tested at the top so that a transaction that did not start skips every piece, just
            // as a failed piece skips those after it.
            if (!ok) break;
            ok = c.execute(statement_of(piece));
            log.append(piece + QStringLiteral("\r\n执行结果：") + outcome(ok));
            if (!ok) error = c.last_error();
        }
        if (ok && !tx.commit()) {
            ok = false;
            error = c.last_error();
        }
    }
    c.close();
    if (!ok) {
        // The database was made by this run a moment ago: it goes again, whole.
        const bool dropped = open_maintenance(address) && c.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + kCatalogName);
        if (!dropped)
            error += QStringLiteral("\n（未完成的数据库") + kCatalogName + QStringLiteral("未能删除，请在服务器上删除它后再创建。）");
        fail(error);
        return;
    }
    ui::message_box(QStringLiteral("数据库创建成功！请点击连接按钮连接数据库。"), ui::Buttons::Ok, {}, this);
}

void DatabaseConnectionWindow::on_exit_clicked() {
    if (!ui::confirm(QStringLiteral("确定退出软件连接？"), {}, this)) return;
    // Set before reject(), as closeEvent consults exit_requested() and would otherwise put the
    // question again if it is reached while leaving.
    request_exit(0);
    reject();
}

void DatabaseConnectionWindow::keyPressEvent(QKeyEvent* e) {
    // Esc must not slip past the start-up: leaving is only through 退出.
    if (e->key() == Qt::Key_Escape) { e->ignore(); return; }
    QDialog::keyPressEvent(e);
}

// Closing by the title bar counts as pressing the exit button: the event is refused first, then
// the question is asked. A yes ends the dialog through reject(), a no leaves it open.
void DatabaseConnectionWindow::closeEvent(QCloseEvent* e) {
    if (finished_ || exit_requested()) { e->accept(); return; }
    e->ignore();
    on_exit_clicked();
}

}  // namespace md
