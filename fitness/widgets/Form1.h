#pragma once

#include "fitness/DayNotes.h"
#include "fitness/FitnessConfig.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QMenu;
class QStackedWidget;
class QSystemTrayIcon;
class QTimer;
class QToolButton;

namespace fitness
{

class TDatePicker;
class TLinkLabel;
class TMyCalendar;
class TNotePage;
class TViewPage;

// The health tracker's main window: menu, header with the module bar and the date bar, the
// month grid on the left and the current view's page on the right. It owns the start-up
// step, the choice of view, the hand-over of the picked date, the tray icon and the saving
// of the settings at exit.
class TForm1 : public QMainWindow
{
    Q_OBJECT
  public:
    // A module page made for its panel by the layer that owns it.
    struct ModulePage {
        QWidget* widget = nullptr;
        TViewPage* page = nullptr;
    };
    using ModulePageFactory = std::function<ModulePage(TForm1& owner, QWidget* panel)>;

    explicit TForm1(const QString& programDir, QWidget* parent = nullptr);
    ~TForm1() override;

    static constexpr int kDesignWidth = 966;
    static constexpr int kDesignHeight = 581;
    static constexpr int kStartUpDelayMs = 500;
    static constexpr int kDayTimerMs = 60 * 1000;
    // The date bar's design width; it grows when the locale's longest date needs more.
    static constexpr int kDateBarWidth = 297;

    // Registers the page of a module view; the start-up step creates it in its panel.
    void SetModulePageFactory(const QString& view, ModulePageFactory factory);

    // The start-up step (Timer1's first tick).
    void Timer1Timer();
    void SelectView(const QString& view);
    void RefreshDay(const QDate& day);
    // The grid's change event.
    void DayChanged();
    void LayoutModuleBar();
    void StoreSettingsOnExit();
    // Saves the open note, runs every module page's closing step and saves the settings,
    // then asks the program to end. When the note cannot be saved the user chooses to
    // discard it or to stay; false when staying or when a page could not be saved (the
    // window stays, with what it shows).
    bool Exit();
    // Ends the program at once, asking nothing (a logout or a kill must not wait for an
    // answer): a note that cannot be saved is kept in a file of the data folder, which the
    // next start names.
    void Terminate();
    // Every minute: on a new day the grid moves to today when it shows another month.
    void DayTimerTimer();
    // Asked by a later instance: show the window in front, restored if minimised.
    void BringToFront();

    // Date bar and menu actions.
    void ArrowLeftClick();
    void ArrowRightClick();
    void TodayClick();
    // The arrows beside the month name: the previous or next month in the grid.
    void MonthLeftClick();
    void MonthRightClick();
    void Date_PickerChange();
    void chkAutoStartClick();
    void SpTBXItem1Click();
    void mmHideClick();
    void OpenLArgeClick();

    const QString& CurrentView() const { return m_currentView; }
    bool Started() const { return m_started; }
    int ModuleIconCount = 5;
    TDir* Dir() const { return m_dir.get(); }
    TConfig* Config() const { return m_config.get(); }
    TDayNotes& Notes() { return m_notes; }
    const Branding& Brand() const { return m_branding; }
    TMyCalendar* Calendar() const { return m_calendar; }
    TNotePage* NotePage() const { return m_notePage; }
    QDateTimeEdit* DatePicker() const;
    // The picker's date with the time of day it was given at creation, which date moves keep.
    QDateTime PickerDateTime() const;
    QWidget* CurrentPage() const;
    QWidget* ViewPanel(const QString& view) const;
    QSystemTrayIcon* TrayIcon() const { return CoolTrayIcon1; }

  Q_SIGNALS:
    // The program should end now.
    void ExitRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    void buildTray();
    QWidget* buildHeader();
    QWidget* buildMainPage();
    void createCalendar(const QDate& date);
    void createModulePages();
    void setPickerDate(const QDate& day);
    bool saveForExit();
    void storeSettings(bool quiet);
    void showMonthCaption();
    void showAutoStartEntry();
    // Moves the grid to today when it shows another month; true when it moved.
    bool showTodaysMonth();
    bool markerFor(const QDate& day) const;

    std::unique_ptr<TDir> m_dir;
    std::unique_ptr<TConfig> m_config;
    Branding m_branding;
    TDayNotes m_notes;
    QString m_currentView;
    QTime m_pickerTime;
    QDate m_today;
    bool m_started = false;
    bool m_exiting = false;
    QHash<QString, ModulePageFactory> m_factories;
    QHash<QString, TViewPage*> m_viewPages;
    QHash<QString, QWidget*> m_panels;

    QTimer* Timer1;
    QTimer* DayTimer;
    QSystemTrayIcon* CoolTrayIcon1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mmExit;
    QAction* mmHide;
    QAction* SpTBXItem1;
    QAction* chkAutoStart;
    QWidget* m_header;
    QFrame* Date_Panel;
    QWidget* m_dateGroup;
    TLinkLabel* ArrowLeft;
    TLinkLabel* ArrowRight;
    TDatePicker* Date_Picker;
    QList<QToolButton*> m_moduleButtons;
    QList<TLinkLabel*> m_moduleLabels;
    QStackedWidget* pgMain;
    QWidget* tsMain;
    QLabel* ui_calendarmonth;
    TLinkLabel* MonthLeft;
    TLinkLabel* MonthRight;
    QWidget* m_calendarPanel;
    TMyCalendar* m_calendar = nullptr;
    TLinkLabel* lblToday;
    QStackedWidget* ui_pg;
    TNotePage* m_notePage;
};

} // namespace fitness
