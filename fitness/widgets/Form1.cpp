/*
 * The main window: a header with the date bar and the module buttons, and a main page with the
 * month calendar and one panel per view. The constructor builds the widgets and points the table
 * engine at the database. The single-shot Timer1 then runs start-up once: it creates the calendar,
 * the config and the module pages from registered factories, and shows the window on today. After
 * that, the calendar's Change drives DayChanged, which switches the note day, moves the date
 * picker and asks the current view's page to show the day. The picker arrows and Today go through
 * RefreshDay. Exit, Terminate and closeEvent share m_exiting, so saving and ExitRequested each
 * happen once.
 */
#include "fitness/widgets/Form1.h"

#include "fitness/DayMarkers.h"
#include "fitness/ModuleBar.h"
#include "fitness/MonthGrid.h"
#include "fitness/NoteRecovery.h"
#include "fitness/TableEngine.h"
#include "fitness/ViewPage.h"
#include "fitness/widgets/DatePicker.h"
#include "fitness/widgets/FormSettings.h"
#include "fitness/widgets/LinkLabel.h"
#include "fitness/widgets/MyCalendar.h"
#include "fitness/widgets/NotePage.h"
#include "fitness/widgets/Pictures.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/Desktop.h"
#include "foundation/Error.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace fitness
{

namespace
{

// Used as both the window title and the application display name.
const QString kTitle = QString::fromLatin1(TConfig::kApplicationTitle);

QFont arialPixels(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The header's background picture.
class HeaderPicture : public QWidget
{
  public:
    using QWidget::QWidget;

  protected:
    // A vertical gradient, then a faint repeating pulse line from x = 300, then a dark line along
    // the bottom edge.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x5A, 0x5C, 0x6E));
        g.setColorAt(1, QColor(0x2B, 0x2C, 0x35));
        p.fillRect(rect(), g);
        p.setRenderHint(QPainter::Antialiasing);
        // A faint pulse line across the header.
        QPainterPath pulse;
        // The header is fixed at 75 px, so the pulse baseline is at 75 / 2 + 6 = 43.
        const int mid = height() / 2 + 6;
        const int from = 300;
        pulse.moveTo(from, mid);
        // Each 160 px step runs flat to x + 90, peaks 14 px up and dips 12 px down, then runs flat
        // again. The last step may run past the right edge and is clipped there.
        for (int x = from; x < width(); x += 160) {
            pulse.lineTo(x + 90, mid);
            pulse.lineTo(x + 100, mid - 14);
            pulse.lineTo(x + 112, mid + 12);
            pulse.lineTo(x + 122, mid - 4);
            pulse.lineTo(x + 130, mid);
            pulse.lineTo(x + 160, mid);
        }
        p.setPen(QPen(QColor(255, 117, 117, 32), 2));
        p.drawPath(pulse);
        p.setPen(QColor(0x1E, 0x1F, 0x26));
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

// The main page's background picture behind the month grid.
class MainPicture : public QWidget
{
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x4E, 0x50, 0x62));
        g.setColorAt(1, QColor(0x34, 0x35, 0x41));
        QPainterPath shape;
        // The rectangle starts 12 px above the widget, which pushes the top rounded corners out of
        // view; only the bottom corners show round.
        shape.addRoundedRect(QRectF(rect()).adjusted(0, -12, 0, 0), 12, 12);
        p.fillPath(shape, g);
        // Soft shadow under the grid's panel.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        // The shadow sits 2 px right of and 3 px below the calendar panel at (7, 81), with the
        // same size.
        p.drawRoundedRect(QRectF(9, 84, 328, 272), 4, 4);
    }
};

// The main page: white, with a quiet band along the bottom under the pictures.
class MainPage : public QWidget
{
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // The band starts at a fixed y of 392, below the pictures and the "today" link.
        const int top = 392;
        if (height() > top) {
            QLinearGradient g(0, top, 0, height());
            g.setColorAt(0, QColor(0xF4, 0xF4, 0xF7));
            g.setColorAt(1, QColor(0xE9, 0xE9, 0xEE));
            p.fillRect(QRect(0, top, width(), height() - top), g);
            p.setPen(QColor(0xDD, 0xDD, 0xE4));
            p.drawLine(0, top, width(), top);
        }
    }
};

} // namespace

TForm1::TForm1(const QString& programDir, QWidget* parent)
    : QMainWindow(parent), m_dir([&]() -> std::unique_ptr<TDir> {
          try {
              return std::make_unique<TDir>(programDir);
          } catch (const std::exception&) {
              desktop().error(QStringLiteral("Error creating install directories"));
              return nullptr;
          }
      }()),
      m_notes(m_dir ? m_dir->NotesDir : QString())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(Picture(QStringLiteral("app")));
    // The window keeps its design size and cannot be resized.
    setFixedSize(kDesignWidth, kDesignHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(arialPixels(11));

    buildMenu();
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlClient"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(buildMainPage(), 1);
    setCentralWidget(central);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Start-up work waits for this timer, so it runs from the event loop after the constructor has
    // returned.
    Timer1->setInterval(kStartUpDelayMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    DayTimer = new QTimer(this);
    DayTimer->setObjectName(QStringLiteral("DayTimer"));
    // Repeats for the program's life and reacts only when the date changes (see DayTimerTimer).
    DayTimer->setInterval(kDayTimerMs);
    connect(DayTimer, &QTimer::timeout, this, &TForm1::DayTimerTimer);

    try {
        // With no directories an empty path is passed. A TError is reported, and building
        // continues.
        TableEngine::PointAt(m_dir ? m_dir->DBDir : QString());
    } catch (const TError&) {
        desktop().error(QStringLiteral("Error initializing database"));
    }
    if (m_dir)
        m_branding = Branding::Load(m_dir->BrandDir + QStringLiteral("brand.ini"));
    // The tray is built after the window icon is set, because the tray icon takes that icon.
    buildTray();
    Timer1->start();
}

TForm1::~TForm1() = default;

void TForm1::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mmExit = file->addAction(QStringLiteral("Exit"));
    mmExit->setObjectName(QStringLiteral("mmExit"));
    mmHide = file->addAction(QStringLiteral("Hide"));
    mmHide->setObjectName(QStringLiteral("mmHide"));
    QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    SpTBXItem1 = settings->addAction(QStringLiteral("User Settings"));
    SpTBXItem1->setObjectName(QStringLiteral("SpTBXItem1"));
    // Its check state is set from the registered entry by showAutoStartEntry once start-up has a
    // config.
    chkAutoStart = settings->addAction(QStringLiteral("Start at log in"));
    chkAutoStart->setObjectName(QStringLiteral("chkAutoStart"));
    chkAutoStart->setCheckable(true);
    // Checked only while the entry exists: nothing starts at log-in unless the user asked.
    chkAutoStart->setChecked(false);

    connect(mmExit, &QAction::triggered, this, &TForm1::Exit);
    connect(mmHide, &QAction::triggered, this, &TForm1::mmHideClick);
    connect(SpTBXItem1, &QAction::triggered, this, &TForm1::SpTBXItem1Click);
    connect(chkAutoStart, &QAction::triggered, this, &TForm1::chkAutoStartClick);
}

void TForm1::buildTray()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* calendar = PopupMenu1->addAction(QStringLiteral("Calendar"));
    calendar->setObjectName(QStringLiteral("traymenu"));
    QAction* stopAlarm = PopupMenu1->addAction(QStringLiteral("Stop Alarm"));
    stopAlarm->setObjectName(QStringLiteral("StopAlarm1"));
    PopupMenu1->addSeparator();
    QAction* open = PopupMenu1->addAction(QStringLiteral("Open"));
    open->setObjectName(QStringLiteral("OpenLArge"));
    // Open is the default entry of the tray menu.
    PopupMenu1->setDefaultAction(open);
    QAction* exit = PopupMenu1->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit2"));
    // No view plays an alarm, so "Stop Alarm" has nothing to stop; "Calendar" has no action.
    connect(open, &QAction::triggered, this, &TForm1::OpenLArgeClick);
    connect(exit, &QAction::triggered, this, &TForm1::Exit);

    CoolTrayIcon1 = new QSystemTrayIcon(windowIcon(), this);
    CoolTrayIcon1->setObjectName(QStringLiteral("CoolTrayIcon1"));
    CoolTrayIcon1->setToolTip(QStringLiteral("Sorrelin"));
    CoolTrayIcon1->setContextMenu(PopupMenu1);
    connect(CoolTrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A click or double-click on the tray icon brings the window up. The context menu
                // is left to PopupMenu1.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    OpenLArgeClick();
            });
    // The icon is shown only where a tray exists. mmHideClick makes the same check before hiding.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        CoolTrayIcon1->show();
}

QWidget* TForm1::buildHeader()
{
    m_header = new HeaderPicture(this);
    m_header->setObjectName(QStringLiteral("pnlHeader"));
    m_header->setFixedHeight(75);

    Date_Panel = new QFrame(m_header);
    Date_Panel->setObjectName(QStringLiteral("Date_Panel"));
    // Starts at kDateBarWidth wide and is widened below if the date needs more room.
    Date_Panel->setGeometry(0, 16, kDateBarWidth, 33);
    Date_Panel->setStyleSheet(
        QStringLiteral("QFrame#Date_Panel { background: #434450; border-top-right-radius: 6px; "
                       "border-bottom-right-radius: 6px; }"));

    m_dateGroup = new QWidget(Date_Panel);
    m_dateGroup->setObjectName(QStringLiteral("Date_Group"));
    m_dateGroup->setGeometry(0, 0, kDateBarWidth, 33);
    auto* row = new QHBoxLayout(m_dateGroup);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    const QString linkStyle = QStringLiteral("color: #FFFFFF; padding: 0 2px;");
    ArrowLeft = new TLinkLabel(QStringLiteral("< "), m_dateGroup);
    ArrowLeft->setObjectName(QStringLiteral("ArrowLeft"));
    ArrowLeft->setFont(arialPixels(21, true));
    ArrowLeft->setStyleSheet(linkStyle);
    ArrowLeft->setToolTip(QStringLiteral("Previous day"));
    const QDateTime created = Clock::now();
    // Keeps the time of day from when the picker was made; PickerDateTime joins it to whatever
    // date is picked.
    m_pickerTime = created.time();
    Date_Picker = new TDatePicker(created, m_dateGroup);
    Date_Picker->setObjectName(QStringLiteral("Date_Picker"));
    // Full month names vary widely in length, which is why the panel is sized from the picker's
    // hint below.
    Date_Picker->setDisplayFormat(QStringLiteral("MMMM d, yyyy"));
    Date_Picker->setCalendarPopup(true);
    Date_Picker->setFont(arialPixels(21));
    Date_Picker->setAlignment(Qt::AlignCenter);
    Date_Picker->setStyleSheet(
        QStringLiteral("QDateTimeEdit { background: #434450; color: #FFFFFF; border: none; "
                       "selection-background-color: #FF7575; }"
                       "QDateTimeEdit::drop-down { border: none; width: 14px; }"
                       "QDateTimeEdit::down-arrow { width: 0; height: 0; }"));
    ArrowRight = new TLinkLabel(QStringLiteral(" > "), m_dateGroup);
    ArrowRight->setObjectName(QStringLiteral("ArrowRight"));
    ArrowRight->setFont(arialPixels(21, true));
    ArrowRight->setStyleSheet(linkStyle);
    ArrowRight->setToolTip(QStringLiteral("Next day"));
    row->addWidget(ArrowLeft);
    row->addWidget(Date_Picker, 1);
    row->addWidget(ArrowRight);
    connect(ArrowLeft, &TLinkLabel::clicked, this, &TForm1::ArrowLeftClick);
    connect(ArrowRight, &TLinkLabel::clicked, this, &TForm1::ArrowRightClick);
    connect(Date_Picker, &QDateTimeEdit::dateChanged, this, &TForm1::Date_PickerChange);
    // Wide enough for the locale's longest date; the module bar is laid out after it.
    m_dateGroup->ensurePolished();
    // Never narrower than kDateBarWidth. LayoutModuleBar later starts the module bar at the
    // panel's right edge.
    const int barWidth = std::max(kDateBarWidth, row->sizeHint().width());
    Date_Panel->resize(barWidth, Date_Panel->height());
    m_dateGroup->resize(barWidth, m_dateGroup->height());

    struct Module {
        const char* button;
        const char* picture;
        const char* hint;
        const char* label;
        // Refers to the View constants. The lambda below captures a QString copy of the view, so
        // it does not hold on to this array.
        const QString& view;
    };
    const Module modules[] = {
        {"Calories_Icon", "calories", "Diet Diary", "Calories", View::Eat},
        {"Exercise_Icon", "exercise", "Fitness Tracker", "Exercise", View::Exercise},
        {"Weight_Icon", "weight", "Weight Tracker", "Weight", View::Weight},
        {"Heart_Icon", "heart", "Blood Pressure", "Blood Pressure", View::Heart},
        {"Journal_icon", "journal", "Note", "Journal", View::Note},
    };
    for (const Module& m : modules) {
        auto* button = new QToolButton(m_header);
        button->setObjectName(QString::fromLatin1(m.button));
        button->setIcon(Picture(QString::fromLatin1(m.picture)));
        button->setIconSize(QSize(40, 40));
        button->setFixedSize(48, 48);
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(m.hint));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QToolButton { border: none; border-radius: 8px; background: transparent; }"
            "QToolButton:hover { background: rgba(255,255,255,28); }"
            "QToolButton:pressed, QToolButton:focus { background: rgba(255,255,255,44); }"));
        // Only the y position counts here; LayoutModuleBar sets each button's x.
        button->move(0, 3);
        const QString view = m.view;
        connect(button, &QToolButton::clicked, this, [this, view] { SelectView(view); });
        m_moduleButtons.append(button);

        auto* label = new TLinkLabel(QString::fromLatin1(m.label), m_header);
        // Named from the button's prefix before '_': "Calories_Icon" gives "Calories_Label" and
        // "Journal_icon" gives "Journal_Label".
        label->setObjectName(QString::fromLatin1(m.button).section(u'_', 0, 0) +
                             QStringLiteral("_Label"));
        label->setFont(arialPixels(9, true));
        label->setStyleSheet(QStringLiteral("color: #FF7575;"));
        label->setToolTip(QStringLiteral("Go to today"));
        label->adjustSize();
        label->move(0, 55);
        // A module's caption goes to today rather than to its own view.
        connect(label, &TLinkLabel::clicked, this, &TForm1::TodayClick);
        m_moduleLabels.append(label);
    }
    return m_header;
}

QWidget* TForm1::buildMainPage()
{
    // The outer stack holds only tsMain; SelectView always turns it to that page.
    pgMain = new QStackedWidget(this);
    pgMain->setObjectName(QStringLiteral("pgMain"));
    tsMain = new MainPage(pgMain);
    tsMain->setObjectName(QStringLiteral("tsMain"));
    pgMain->addWidget(tsMain);

    auto* picture = new MainPicture(tsMain);
    picture->setObjectName(QStringLiteral("imgMain"));
    picture->setGeometry(0, 0, 361, 369);

    ui_calendarmonth = new QLabel(tsMain);
    ui_calendarmonth->setObjectName(QStringLiteral("ui_calendarmonth"));
    ui_calendarmonth->setGeometry(56, 29, 225, 25);
    ui_calendarmonth->setAlignment(Qt::AlignCenter);
    ui_calendarmonth->setFont(arialPixels(16, true));
    ui_calendarmonth->setStyleSheet(QStringLiteral("color: #C0C0C0;"));
    MonthLeft = new TLinkLabel(QStringLiteral("<"), tsMain);
    MonthLeft->setObjectName(QStringLiteral("MonthLeft"));
    MonthLeft->setToolTip(QStringLiteral("Previous month (Page Up)"));
    MonthLeft->setGeometry(26, 29, 26, 25);
    MonthRight = new TLinkLabel(QStringLiteral(">"), tsMain);
    MonthRight->setObjectName(QStringLiteral("MonthRight"));
    MonthRight->setToolTip(QStringLiteral("Next month (Page Down)"));
    MonthRight->setGeometry(285, 29, 26, 25);
    for (TLinkLabel* arrow : {MonthLeft, MonthRight}) {
        arrow->setFont(arialPixels(16, true));
        arrow->setAlignment(Qt::AlignCenter);
        arrow->setStyleSheet(QStringLiteral("color: #C0C0C0;"));
    }
    connect(MonthLeft, &TLinkLabel::clicked, this, &TForm1::MonthLeftClick);
    connect(MonthRight, &TLinkLabel::clicked, this, &TForm1::MonthRightClick);

    // Stays empty until createCalendar puts the month grid into it.
    m_calendarPanel = new QWidget(tsMain);
    m_calendarPanel->setObjectName(QStringLiteral("pnlCalendar"));
    m_calendarPanel->setGeometry(7, 81, 328, 272);
    m_calendarPanel->setAutoFillBackground(true);
    QPalette white = m_calendarPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_calendarPanel->setPalette(white);

    lblToday = new TLinkLabel(QStringLiteral("today"), tsMain);
    lblToday->setObjectName(QStringLiteral("lblToday"));
    QFont todayFont = arialPixels(9, true);
    // The pixel size set here overrides the 9 px from arialPixels, giving 12 px.
    todayFont.setPixelSize(12);
    todayFont.setUnderline(true);
    lblToday->setFont(todayFont);
    lblToday->setProperty("underlined", true);
    lblToday->setStyleSheet(QStringLiteral("color: #FF7575;"));
    lblToday->setToolTip(QStringLiteral("Go to today"));
    lblToday->adjustSize();
    lblToday->move(8, 368);
    connect(lblToday, &TLinkLabel::clicked, this, &TForm1::TodayClick);

    ui_pg = new QStackedWidget(tsMain);
    ui_pg->setObjectName(QStringLiteral("ui_pg"));
    ui_pg->setGeometry(350, 0, 598, 377);
    ui_pg->setAutoFillBackground(true);
    ui_pg->setPalette(white);
    // Each module view gets an empty panel with a zero-margin layout. createModulePages later adds
    // the widget its factory returns to that layout.
    for (const QString* view : {&View::Eat, &View::Exercise, &View::Weight, &View::Heart}) {
        auto* panel = new QWidget(ui_pg);
        const QString name = *view == View::Eat        ? QStringLiteral("pnlEat")
                             : *view == View::Exercise ? QStringLiteral("pnlExercise")
                             : *view == View::Weight   ? QStringLiteral("pnlWeight")
                                                       : QStringLiteral("pnlHeart");
        panel->setObjectName(name);
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        ui_pg->addWidget(panel);
        m_panels.insert(*view, panel);
    }
    m_notePage = new TNotePage(m_notes, ui_pg);
    // A day's first note gets its marker at once.
    connect(m_notePage, &TNotePage::NoteSaved, this, [this] {
        // m_calendar is null until start-up, so a note saved before then asks for no repaint.
        if (m_calendar)
            m_calendar->update();
    });
    ui_pg->addWidget(m_notePage);
    m_panels.insert(View::Note, m_notePage);
    return pgMain;
}

void TForm1::SetModulePageFactory(const QString& view, ModulePageFactory factory)
{
    // A later factory for the same view replaces the earlier one. Factories only count if set
    // before start-up, since createModulePages runs once.
    m_factories.insert(view, std::move(factory));
}

void TForm1::createCalendar(const QDate& date)
{
    m_calendar = new TMyCalendar(date, m_calendarPanel);
    auto* layout = new QVBoxLayout(m_calendarPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_calendar);
    // Kept hidden until start-up shows it with the right date.
    m_calendar->hide();
    // Asked for each day shown, so the markers follow whichever view is current when the grid
    // repaints.
    m_calendar->SetMarkerRule([this](const QDate& day) { return markerFor(day); });
}

bool TForm1::markerFor(const QDate& day) const
{
    // A view with no page passes a null page.
    return DayMarked(m_currentView, day, m_notes, m_viewPages.value(m_currentView));
}

void TForm1::createModulePages()
{
    // Created in this order: each page may reach the ones made before it.
    for (const QString* view : {&View::Weight, &View::Exercise, &View::Heart, &View::Eat}) {
        // A view with no factory is skipped, and its panel stays empty.
        const auto factory = m_factories.value(*view);
        if (!factory)
            continue;
        QWidget* panel = m_panels.value(*view);
        const ModulePage made = factory(*this, panel);
        if (made.widget) {
            panel->layout()->addWidget(made.widget);
            made.widget->show();
        }
        if (made.page) {
            m_viewPages.insert(*view, made.page);
            // A new page shows the calendar's current day at once, because the Change signal is
            // not connected yet.
            made.page->ShowDay(m_calendar->Date());
        }
    }
}

void TForm1::Timer1Timer()
{
    Timer1->stop();
    if (m_calendar)
        return; // the step runs once
    // Errors are collected here and shown only after the window is visible.
    QStringList failures;
    const QDate pickerDay = Date_Picker->date();
    // The grid starts on the first of the picker's month; it is set to today further down.
    createCalendar(QDate(pickerDay.year(), pickerDay.month(), 1));
    try {
        if (m_dir)
            m_config = std::make_unique<TConfig>(*m_dir);
    } catch (const TError& e) {
        // A config failure leaves m_config null. User Settings is then disabled, and the
        // auto-start item stays unchecked.
        failures << e.text();
    }
    try {
        if (m_config)
            move(m_config->Left, m_config->Top);
        if (m_dir)
            m_branding = Branding::Load(m_dir->BrandDir + QStringLiteral("brand.ini"));
        QCoreApplication::processEvents();

        ModuleIconCount = 5;
        // m_started is still false, so this only switches panels; RefreshDay returns at once.
        SelectView(View::Eat);
        setWindowTitle(kTitle);
        QGuiApplication::setApplicationDisplayName(kTitle);
        LayoutModuleBar();
        m_notePage->SetCaption(QString());
        showMonthCaption();
        m_calendar->show();
        createModulePages();
        // Connected only after the pages exist, so no day change reaches pages that are half made.
        connect(m_calendar, &TMyCalendar::Change, this, &TForm1::DayChanged);
        // From here on, RefreshDay and DayChanged take effect.
        m_started = true;
        showAutoStartEntry();
        if (m_dir)
            TableEngine::CopyShippedTables(*m_dir);
    } catch (const TError& e) {
        failures << e.text();
    } catch (const std::exception& e) {
        failures << QString::fromLocal8Bit(e.what());
    }

    // Whatever failed above, the window comes up on today.
    if (!m_started) {
        // UniqueConnection keeps DayChanged from being connected twice to Change.
        connect(m_calendar, &TMyCalendar::Change, this, &TForm1::DayChanged, Qt::UniqueConnection);
        m_calendar->show();
        m_started = true;
    }
    SpTBXItem1->setEnabled(m_config != nullptr);
    show();
    // Today is taken after the window is shown, and DayTimerTimer compares against it.
    const QDateTime now = Clock::now();
    m_today = now.date();
    setPickerDate(now.date());
    // On the 1st the grid already holds today and raises no change; today's note must
    // still be opened.
    if (!m_calendar->SetDate(now.date()))
        DayChanged();
    showMonthCaption();
    // Runs again now that m_started is true, so the current page shows the picker's day.
    SelectView(View::Eat);
    m_calendar->setFocus();
    DayTimer->start();
    for (const QString& failure : failures)
        desktop().error(failure);
    if (m_dir) {
        // Each path returned is a note kept from the previous ending, and each gets its own
        // warning.
        for (const QString& kept : NoteRecovery::TakeUntold(m_dir->DataDir))
            desktop().warn(QStringLiteral("A note that could not be saved when the program was "
                                          "ended is kept in:\n%1")
                               .arg(kept));
    }
}

// Gives fitness::LayoutModuleBar each button's and label's width, and whether the button is shown.
// It also passes the window width and the right edge of the date bar. Only entries marked placed
// are moved, and only their x changes.
void TForm1::LayoutModuleBar()
{
    QList<ModuleBarItem> items;
    for (int i = 0; i < m_moduleButtons.size(); ++i) {
        items.append({m_moduleButtons[i]->width(), m_moduleLabels[i]->width(),
                      !m_moduleButtons[i]->isHidden()});
    }
    const int dateBarRight = Date_Panel->x() + Date_Panel->width();
    const QList<ModuleBarPlacement> placed =
        fitness::LayoutModuleBar(width(), dateBarRight, ModuleIconCount, items);
    for (int i = 0; i < placed.size(); ++i) {
        if (!placed[i].placed)
            continue;
        m_moduleButtons[i]->move(placed[i].buttonLeft, m_moduleButtons[i]->y());
        m_moduleLabels[i]->move(placed[i].labelLeft, m_moduleLabels[i]->y());
    }
}

void TForm1::SelectView(const QString& view)
{
    m_currentView = view;
    // A view switch always brings the window back to its normal state.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    pgMain->setCurrentWidget(tsMain);
    if (QWidget* page = m_panels.value(view))
        ui_pg->setCurrentWidget(page);
    m_dateGroup->move(0, m_dateGroup->y());
    m_dateGroup->show();
    Date_Panel->show();
    // Does nothing before start-up, or when the view is Note.
    RefreshDay(Date_Picker->date());
    if (m_calendar)
        m_calendar->update();
}

void TForm1::RefreshDay(const QDate& day)
{
    // The Note view follows days only through DayChanged's SwitchNoteDay.
    if (!m_started || m_currentView == View::Note)
        return;
    if (TViewPage* page = m_viewPages.value(m_currentView))
        page->ShowDay(day);
    if (m_calendar)
        m_calendar->update();
}

void TForm1::DayChanged()
{
    if (!m_started)
        return;
    const QDate day = m_calendar->Date();
    if (!m_notePage->SwitchNoteDay(day)) {
        // The open note could not be saved and stays in the editor: so does its day.
        const QSignalBlocker block(m_calendar);
        // The blocker keeps the calendar's Change from re-entering DayChanged while the grid is
        // set back to the note's day.
        m_calendar->SetDate(m_notes.NoteDate());
        showMonthCaption();
        return;
    }
    setPickerDate(day);
    // The note caption and the picker move only after the note switch has succeeded.
    m_notePage->SetCaption(FormatDate(QStringLiteral("dddddd"), day));
    showMonthCaption();
    RefreshDay(day);
    m_calendar->update();
}

void TForm1::showMonthCaption()
{
    if (m_calendar)
        ui_calendarmonth->setText(
            MonthGrid::MonthCaption(m_calendar->Date(), Clock::today(), QLocale()));
}

bool TForm1::showTodaysMonth()
{
    const QDate today = Clock::today();
    // True only when a calendar exists, shows another month, and SetDate reports a change. That
    // change runs DayChanged, which moves the picker too.
    return m_calendar && !m_calendar->ShowsMonthOf(today) && m_calendar->SetDate(today);
}

void TForm1::MonthLeftClick()
{
    if (m_calendar)
        m_calendar->StepMonth(-1);
}

void TForm1::MonthRightClick()
{
    if (m_calendar)
        m_calendar->StepMonth(1);
}

void TForm1::DayTimerTimer()
{
    const QDate today = Clock::today();
    if (today == m_today)
        return;
    m_today = today;
    showTodaysMonth();
    showMonthCaption();
}

void TForm1::setPickerDate(const QDate& day)
{
    // Programmatic moves refresh explicitly; only the user's own edits go through the signal.
    const QSignalBlocker block(Date_Picker);
    Date_Picker->setDate(day);
}

QDateTime TForm1::PickerDateTime() const
{
    // The picked date joined with the time of day kept when the picker was made.
    return QDateTime(Date_Picker->date(), m_pickerTime);
}

void TForm1::ArrowLeftClick()
{
    // Because setPickerDate blocks dateChanged, the day is refreshed explicitly and exactly once.
    // The calendar grid is not moved.
    setPickerDate(Date_Picker->date().addDays(-1));
    RefreshDay(Date_Picker->date());
}

void TForm1::ArrowRightClick()
{
    setPickerDate(Date_Picker->date().addDays(1));
    RefreshDay(Date_Picker->date());
}

void TForm1::TodayClick()
{
    // In today's month only the date bar moves; from another month the grid comes to
    // today, which moves the date bar with it.
    if (showTodaysMonth())
        return;
    setPickerDate(Clock::today());
    RefreshDay(Date_Picker->date());
}

void TForm1::Date_PickerChange()
{
    // Reached only for the user's own edits of the picker.
    RefreshDay(Date_Picker->date());
}

void TForm1::chkAutoStartClick()
{
    // The action has already toggled its check.
    if (!m_config) {
        // With no config nothing can be registered, so the check is cleared again.
        chkAutoStart->setChecked(false);
        return;
    }
    // Unchecking removes the entry, and checking tries to add it. The re-read that follows makes
    // the check show what is really registered, so a failed add ends up unchecked.
    if (!chkAutoStart->isChecked())
        m_config->DisableAutoStart();
    else if (!m_config->EnableAutoStart())
        desktop().error(QStringLiteral("The program could not be set to start at log in."));
    showAutoStartEntry();
}

void TForm1::showAutoStartEntry()
{
    if (!m_config)
        return;
    // The flag is read back from the real registration rather than kept from the last click.
    m_config->AutoStart = m_config->AutoStartRegistered();
    chkAutoStart->setChecked(m_config->AutoStart);
}

void TForm1::SpTBXItem1Click()
{
    if (!m_config)
        return;
    {
        // The inner scope destroys the dialog before the auto-start entry is read back.
        TForm_Settings dialog(*m_config, this);
        dialog.exec();
    }
    showAutoStartEntry();
}

void TForm1::mmHideClick()
{
    // Without a tray there would be no way back to a hidden window.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
}

void TForm1::OpenLArgeClick()
{
    show();
    // A window that was minimized or maximized comes back in its normal state.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    raise();
    activateWindow();
}

void TForm1::BringToFront()
{
    OpenLArgeClick();
}

void TForm1::StoreSettingsOnExit()
{
    // Not quiet: a save error is shown to the user.
    storeSettings(false);
}

void TForm1::storeSettings(bool quiet)
{
    if (!m_config)
        return;
    // The start-at-log-in entry changes only when the user asks; the key records it.
    m_config->AutoStart = m_config->AutoStartRegistered();
    // Includes the window frame, so the stored position is where the frame sits.
    const QRect frame = frameGeometry();
    m_config->Left = frame.x();
    m_config->Top = frame.y();
    m_config->Width = frame.width();
    m_config->Heigth = frame.height();
    try {
        m_config->Save();
    } catch (const TError& e) {
        if (quiet)
            qWarning("%s", qPrintable(e.text()));
        else
            desktop().error(e.text());
    }
}

bool TForm1::saveForExit()
{
    // The note being edited is kept, under the same rule as a day switch.
    bool saved = m_notePage->SaveOnExit();
    // Each module page writes what it holds (the weight page also its height setting, kept
    // by the settings below); one that fails does not keep the others from saving.
    for (TViewPage* page : std::as_const(m_viewPages))
        saved = page->CloseView() && saved;
    // False when the note or any page failed to save. The exit is then cancelled, and the settings
    // are not stored.
    if (!saved)
        return false;
    StoreSettingsOnExit();
    return true;
}

bool TForm1::Exit()
{
    // A second request after the exit has started succeeds without saving again.
    if (m_exiting)
        return true;
    if (!saveForExit())
        return false;
    // Set before close(), so closeEvent accepts the close without running the save a second time.
    m_exiting = true;
    close();
    Q_EMIT ExitRequested();
    return true;
}

void TForm1::Terminate()
{
    // Ends without asking the user anything. The note is saved or kept, the pages are closed, and
    // the settings are stored; failures are only logged, and the exit always goes ahead.
    if (m_exiting)
        return;
    m_exiting = true;
    try {
        // With no directories, an empty data path is passed.
        m_notePage->SaveOrKeep(m_dir ? m_dir->DataDir : QString(), Clock::now());
    } catch (const TError& e) {
        qWarning("%s", qPrintable(e.text()));
    }
    {
        // What the module pages hold is written too; nobody is there to answer.
        const QuietDesktop quiet;
        for (TViewPage* page : std::as_const(m_viewPages))
            page->CloseView();
    }
    // Quiet: a save error goes to the log instead of a dialog.
    storeSettings(true);
    close();
    Q_EMIT ExitRequested();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A close that came from the window itself runs the same save as Exit. If that save fails, the
    // event is ignored and the window stays open.
    if (!m_exiting) {
        if (!saveForExit()) {
            event->ignore();
            return;
        }
        m_exiting = true;
        Q_EMIT ExitRequested();
    }
    event->accept();
}

QDateTimeEdit* TForm1::DatePicker() const
{
    return Date_Picker;
}

QWidget* TForm1::CurrentPage() const
{
    return ui_pg->currentWidget();
}

QWidget* TForm1::ViewPanel(const QString& view) const
{
    return m_panels.value(view);
}

} // namespace fitness
