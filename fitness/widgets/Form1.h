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
    // then asks the program to end. False when something could not be saved (the window
    // stays, with what it shows).
    bool Exit();
    // Asked by a later instance: show the window in front, restored if minimised.
    void BringToFront();

    // Date bar and menu actions.
    void ArrowLeftClick();
    void ArrowRightClick();
    void TodayClick();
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
    QDateTimeEdit* DatePicker() const { return Date_Picker; }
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
    bool markerFor(const QDate& day) const;

    std::unique_ptr<TDir> m_dir;
    std::unique_ptr<TConfig> m_config;
    Branding m_branding;
    TDayNotes m_notes;
    QString m_currentView;
    QTime m_pickerTime;
    bool m_started = false;
    bool m_exiting = false;
    QHash<QString, ModulePageFactory> m_factories;
    QHash<QString, TViewPage*> m_viewPages;
    QHash<QString, QWidget*> m_panels;

    QTimer* Timer1;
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
    QDateTimeEdit* Date_Picker;
    QList<QToolButton*> m_moduleButtons;
    QList<TLinkLabel*> m_moduleLabels;
    QStackedWidget* pgMain;
    QWidget* tsMain;
    QLabel* ui_calendarmonth;
    QWidget* m_calendarPanel;
    TMyCalendar* m_calendar = nullptr;
    TLinkLabel* lblToday;
    QStackedWidget* ui_pg;
    TNotePage* m_notePage;
};

} // namespace fitness
