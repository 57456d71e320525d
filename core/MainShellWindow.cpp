#include "core/MainShellWindow.h"
#include "core/AppState.h"
#include "core/Rights.h"
#include "core/ShellActions.h"
#include "core/ShellPictures.h"
#include "core/StatusBarInfo.h"
#include "core/Startup.h"
#include "platform/ini/Ini.h"
#include "platform/ini/RunDir.h"
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace md {

namespace {

MainShellWindow* g_current = nullptr;

const QString kProductTitle = QStringLiteral("澜岳");
const QString kVersionLine = QStringLiteral("(版本号：V3.73)");

// Where the window's last size and place are kept.
QString geometry_file() { return run_path(QStringLiteral("ini/sys.ini")); }
const QString kGeometrySection = QStringLiteral("主窗口");
const QString kGeometryKey = QStringLiteral("窗口位置");

// How a menu entry is guarded before its action runs.
enum class Guard { None, AdminOnly, MemberImport, Finance };

struct MenuItem {
    const char* caption;
    void (*action)(QWidget*);
    Guard guard;
};

struct Menu {
    const char* caption;
    QList<MenuItem> items;
    QList<int> separators_before;   // positions that start a new group
};

// Backup, restore and initialisation carry their own tests inside their commands.
const QList<Menu>& menus() {
    static const QList<Menu> list = {
        {"系统功能",
         {{"数据备份", actions::back_up_database, Guard::None},
          {"数据导入恢复", actions::restore_database, Guard::None},
          {"从EXCEL导入数据", actions::import_from_excel, Guard::MemberImport},
          {"系统初始化", actions::initialise_system, Guard::None},
          {"登录密码修改", actions::change_password, Guard::None},
          {"重新连接数据库", actions::reconnect_database, Guard::None},
          {"压缩数据库", actions::compact_database, Guard::None},
          {"退出系统", actions::exit_program, Guard::None}},
         {4, 7}},
        {"系统设置",
         {{"用户管理", actions::open_user_management, Guard::AdminOnly},
          {"用户单位设置", actions::open_unit_settings, Guard::AdminOnly},
          {"组织机构管理", actions::open_org_structure, Guard::None},
          {"档案所在选项设置", actions::open_dossier_location_options, Guard::None},
          {"状态栏设置", actions::open_status_bar_text, Guard::None},
          {"票据模式类型设置", actions::open_receipt_mode, Guard::None},
          {"票据基础信息设置", actions::open_receipt_base_info, Guard::None},
          {"党费复核流程设置", actions::open_dues_review_setting, Guard::None},
          {"党员当前身份设置", actions::open_member_identity_options, Guard::None},
          {"党员类别设置", actions::open_member_category_options, Guard::None}},
         {2, 5, 8}},
        {"附加功能",
         {{"财务管理", actions::open_finance_ledger, Guard::Finance},
          {"文档管理", actions::open_document_list, Guard::None},
          {"专题教育管理", actions::open_thematic_education, Guard::None},
          {"日程管理", actions::open_schedule, Guard::None},
          {"活动管理", actions::open_other_activities, Guard::None}},
         {}},
        {"系统帮助",
         {{"关于软件", actions::open_about, Guard::None},
          {"帮助文档", actions::open_help, Guard::None}},
         {}},
    };
    return list;
}

}  // namespace

MainShellWindow::MainShellWindow(QWidget* parent) : QMainWindow(parent) {
    g_current = this;
    setObjectName(QStringLiteral("MainShellWindow"));
    setWindowTitle(QStringLiteral("澜帆"));
    setMinimumSize(800, 560);
    resize(1024, 680);

    build_menus();

    background_ = new ShellBackground(this);
    background_->setObjectName(QStringLiteral("图片框1"));
    setCentralWidget(background_);

    title_ = new QLabel(background_);
    title_->setObjectName(QStringLiteral("透明标签1"));
    title_->setAttribute(Qt::WA_TranslucentBackground);
    title_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    title_->setStyleSheet(QStringLiteral("color: #fff6dc; background: transparent;"));
    QFont tf = title_->font();
    tf.setPixelSize(34);
    tf.setBold(true);
    tf.setLetterSpacing(QFont::PercentageSpacing, 108);
    title_->setFont(tf);
    title_->setFixedHeight(72);

    subtitle_ = new QLabel(background_);
    subtitle_->setObjectName(QStringLiteral("透明标签2"));
    subtitle_->setAttribute(Qt::WA_TranslucentBackground);
    subtitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    subtitle_->setStyleSheet(QStringLiteral("color: #f3cf78; background: transparent;"));
    QFont sf = subtitle_->font();
    sf.setPixelSize(15);
    subtitle_->setFont(sf);
    subtitle_->setFixedHeight(30);

    struct ButtonDef { const char* name; ShellPicture pic; const char* caption; void (MainShellWindow::*slot)(); };
    const ButtonDef defs[] = {
        {"图形按钮1", ShellPicture::MemberList, "党员信息管理", &MainShellWindow::on_member_list_clicked},
        {"图形按钮2", ShellPicture::DuesStatistics, "党费收缴管理", &MainShellWindow::on_dues_statistics_clicked},
        {"图形按钮3", ShellPicture::FinanceLedger, "党建财务管理", &MainShellWindow::on_finance_clicked},
        {"图形按钮4", ShellPicture::OrgLife, "组织生活管理", &MainShellWindow::on_org_life_clicked},
    };
    for (const ButtonDef& d : defs) {
        auto* b = new ShellPictureButton(d.pic, QString::fromUtf8(d.caption), background_);
        b->setObjectName(QString::fromUtf8(d.name));
        connect(b, &QAbstractButton::clicked, this, d.slot);
        buttons_.append(b);
    }

    statusBar()->setObjectName(QStringLiteral("状态条1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setStyleSheet(QStringLiteral(
        "QStatusBar { background: #f6ead4; border-top: 1px solid #d8b46a; }"
        "QStatusBar::item { border: none; }"
        "QStatusBar QLabel { color: #5a1a0e; padding: 0 6px; border-right: 1px solid #e0c48c; }"));

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("时钟1"));
    timer_->setInterval(30000);
    connect(timer_, &QTimer::timeout, this, &MainShellWindow::on_status_timer);
    timer_->start();

    refresh_title_label();
    layout_main_window();
}

MainShellWindow::~MainShellWindow() {
    AppState& a = app();
    if (a.shared_recordset == &recordset_) a.shared_recordset = nullptr;
    if (a.shared_connection == &connection_) a.shared_connection = nullptr;
    if (g_current == this) g_current = nullptr;
}

MainShellWindow* MainShellWindow::current() { return g_current; }

bool MainShellWindow::on_created() {
    AppState& a = app();
    a.shared_connection = &connection_;
    a.shared_recordset = &recordset_;
    if (!run_startup_sequence(this)) return false;
    refresh_status_bar();
    refresh_title_label();
    return true;
}

void MainShellWindow::build_menus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("菜单栏"));
    for (const Menu& m : menus()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromUtf8(m.caption));
        for (int i = 0; i < m.items.size(); ++i) {
            if (m.separators_before.contains(i)) menu->addSeparator();
            const MenuItem item = m.items.at(i);
            QAction* act = menu->addAction(QString::fromUtf8(item.caption));
            act->setObjectName(QString::fromUtf8(item.caption));
            connect(act, &QAction::triggered, this, [this, item]() {
                switch (item.guard) {
                case Guard::None: break;
                case Guard::AdminOnly:
                    if (!admin_only_test(this)) return;
                    break;
                case Guard::MemberImport:
                    if (!rights_test(right_member_import, QStringLiteral("党员信息导入"), RightsVariant::Standard,
                                     QString(), this))
                        return;
                    break;
                case Guard::Finance:
                    if (!finance_test()) return;
                    break;
                }
                item.action(this);
            });
        }
    }
}

// Picture button 3 and the menu's 财务管理 open the same ledger, so both apply this one test.
bool MainShellWindow::finance_test() {
    return rights_test(right_finance, QString(), RightsVariant::WithoutGlobal,
                       QStringLiteral("你不具党建财务管理权，请联系管理员授权！"), this);
}

void MainShellWindow::on_member_list_clicked() {
    if (!rights_test(right_member_management, QString(), RightsVariant::WithoutGlobal,
                     QStringLiteral("你不具备党员信息管理权，请联系管理员授权！"), this))
        return;
    actions::open_member_list(this);
}

void MainShellWindow::on_dues_statistics_clicked() {
    if (!rights_test(right_dues_standard, QString(), RightsVariant::WithoutGlobal,
                     QStringLiteral("你不具备收费管理权，请联系管理员授权！"), this))
        return;
    actions::open_dues_statistics(this);
}

void MainShellWindow::on_finance_clicked() {
    if (!finance_test()) return;
    actions::open_finance_ledger(this);
}

void MainShellWindow::on_org_life_clicked() { actions::open_org_life(this); }

void MainShellWindow::on_status_timer() { refresh_status_bar(); }

void MainShellWindow::show_at_start() {
    const QByteArray stored =
        QByteArray::fromBase64(ini::read(geometry_file(), kGeometrySection, kGeometryKey).toLatin1());
    if (stored.isEmpty() || !restoreGeometry(stored)) {
        showMaximized();
        return;
    }
    show();
}

void MainShellWindow::closeEvent(QCloseEvent* e) {
    ini::write(geometry_file(), kGeometrySection, kGeometryKey, QString::fromLatin1(saveGeometry().toBase64()));
    QMainWindow::closeEvent(e);
}

void MainShellWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    on_size_changed();
}

void MainShellWindow::on_size_changed() { layout_main_window(); }

void MainShellWindow::layout_main_window() {
    // The area below the menu bar, status bar included, is the window the layout works on; the
    // background itself is placed by the main window.
    const int W = width();
    const int H = height() - (menuWidget() ? menuWidget()->sizeHint().height() : 0);
    title_->setGeometry(0, 0, W, title_->height());
    subtitle_->setGeometry(title_->x(), title_->y() + title_->height(), title_->width(), subtitle_->height());

    // The buttons grow with the window but always leave a gap between them.
    const int bw = std::clamp(W / 5 - 36, 140, 190);
    for (auto* b : buttons_) b->resize(bw, bw * 118 / 100);

    // Left to right: buttons 1, 4, 2, 3.
    const QList<ShellPictureButton*> order = {buttons_[0], buttons_[3], buttons_[1], buttons_[2]};
    QList<QSize> sizes;
    for (auto* b : order) sizes.append(b->size());
    const QList<QPoint> pos = picture_button_positions(W, H, sizes);
    for (int i = 0; i < order.size(); ++i) order[i]->move(pos[i]);
}

void MainShellWindow::refresh_status_bar() {
    const AppState& a = app();
    QStatusBar* bar = statusBar();
    for (QLabel* l : status_parts_) {
        bar->removeWidget(l);
        delete l;
    }
    status_parts_.clear();
    const QList<StatusBarPart> parts =
        status_bar_parts(a.user.current_user_name, lunar_date_text(QDate::currentDate()),
                         a.startup.custom_status_text, a.startup.schedule_reminders, reminder_rotation_index_);
    for (int i = 0; i < parts.size(); ++i) {
        const StatusBarPart& part = parts.at(i);
        auto* l = new QLabel(part.text, bar);
        l->setObjectName(QStringLiteral("状态条1_%1").arg(i + 1));
        l->setToolTip(part.tip);
        if (part.width > 0) {
            l->setFixedWidth(part.width);
            bar->addWidget(l);
        } else {
            l->setMinimumWidth(0);
            bar->addWidget(l, 1);
        }
        status_parts_.append(l);
    }
}

QStringList MainShellWindow::status_texts() const {
    QStringList out;
    for (const QLabel* l : status_parts_) out << l->text();
    return out;
}

void MainShellWindow::refresh_title_label() {
    title_->setText(app().startup.user_unit_name + kProductTitle);
    subtitle_->setText(kVersionLine);
}

void layout_main_window() {
    if (MainShellWindow* s = MainShellWindow::current()) s->layout_main_window();
}

void refresh_status_bar() {
    if (MainShellWindow* s = MainShellWindow::current()) s->refresh_status_bar();
}

void refresh_title_label() {
    if (MainShellWindow* s = MainShellWindow::current()) s->refresh_title_label();
}

}  // namespace md
