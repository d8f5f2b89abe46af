/*
 * Builds and runs a fixed-size settings dialog with two tabs: one holds two exclusive radio groups
 * for temperature and measure units, the other holds Remove and Add buttons for starting at log
 * in. The constructor loads the radio choices from the config through the Units index conversions,
 * and Close writes the checked indices back through the reverse conversions before accepting. The
 * AutoStart buttons change the config at once, apart from Close, so closing the window by its
 * title bar keeps their effect but drops any unit change.
 */
#include "fitness/widgets/FormSettings.h"

#include "fitness/Units.h"
#include "foundation/Desktop.h"
#include "fitness/FitnessConfig.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fitness
{

namespace
{

// Makes the bold 21-pixel section caption used above each group on both tabs.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(21);
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #434450;"));
    return label;
}

// Builds a box of two radio buttons registered in the given group with ids 0 and 1, so checkedId()
// maps straight to an item index; their object names follow the pattern name_0 and name_1.
QGroupBox* radioGroup(const QString& name, const QString& item0, const QString& item1,
                      QButtonGroup* buttons, QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Prefered Units"), parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    const QString items[] = {item0, item1};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(items[i], box);
        radio->setObjectName(name + u'_' + QString::number(i));
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    // Checking the first item means the group always has a checked button, so the index getters
    // return 0 or 1 even when the stored setting maps to no button.
    buttons->button(0)->setChecked(true);
    return box;
}

} // namespace

TForm_Settings::TForm_Settings(TConfig& config, QWidget* parent) : QDialog(parent), m_config(config)
{
    setObjectName(QStringLiteral("Form_Settings"));
    setWindowTitle(QStringLiteral("Application Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(458, 434);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));

    // The tab pages are created without a parent; addTab takes them over.
    auto* units = new QWidget;
    units->setObjectName(QStringLiteral("tsUnits"));
    m_temperature = new QButtonGroup(this);
    m_measure = new QButtonGroup(this);
    auto* unitsLayout = new QVBoxLayout(units);
    unitsLayout->addWidget(heading(QStringLiteral("Temperature"), units));
    unitsLayout->addWidget(
        radioGroup(QStringLiteral("rgTemperature"), QString::fromUtf8("Fahrenheit \u00B0F "),
                   QString::fromUtf8("Celsius \u00B0C  "), m_temperature, units));
    unitsLayout->addSpacing(8);
    unitsLayout->addWidget(heading(QStringLiteral("Measurment"), units));
    unitsLayout->addWidget(radioGroup(QStringLiteral("rgMesure"),
                                      QStringLiteral("US      ( Punds/ Feet)"),
                                      QStringLiteral("Metric  ( Kg / Meeters)"), m_measure, units));
    unitsLayout->addStretch(1);
    tabs->addTab(units, QStringLiteral("Units"));

    auto* autoStart = new QWidget;
    autoStart->setObjectName(QStringLiteral("tsAutoStart"));
    auto* autoLayout = new QVBoxLayout(autoStart);
    autoLayout->addWidget(heading(QStringLiteral("AutoStart"), autoStart));
    auto* note = new QLabel(QStringLiteral("Starts program when I log in"), autoStart);
    QFont italic = note->font();
    italic.setItalic(true);
    note->setFont(italic);
    autoLayout->addWidget(note);
    auto* buttonRow = new QHBoxLayout;
    auto* remove = new QPushButton(QStringLiteral("Remove"), autoStart);
    remove->setObjectName(QStringLiteral("BitBtn1"));
    auto* add = new QPushButton(QStringLiteral("Add"), autoStart);
    add->setObjectName(QStringLiteral("BitBtn2"));
    buttonRow->addWidget(remove);
    buttonRow->addWidget(add);
    buttonRow->addStretch(1);
    autoLayout->addLayout(buttonRow);
    autoLayout->addStretch(1);
    tabs->addTab(autoStart, QStringLiteral("AutoStart"));

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Button1"));
    close->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(close, &QPushButton::clicked, this, &TForm_Settings::Button1Click);
    connect(remove, &QPushButton::clicked, this, &TForm_Settings::BitBtn1Click);
    connect(add, &QPushButton::clicked, this, &TForm_Settings::BitBtn2Click);

    // Runs after both groups exist; an index with no matching button leaves item 0 checked.
    SetTemperatureIndex(Units::TemperatureIndex(m_config.Temperature_Units));
    SetMeasureIndex(Units::MeasureIndex(m_config.Measure_Units));
}

int TForm_Settings::TemperatureIndex() const
{
    return m_temperature->checkedId();
}
int TForm_Settings::MeasureIndex() const
{
    return m_measure->checkedId();
}

void TForm_Settings::SetTemperatureIndex(int index)
{
    // For an out-of-range index button() returns null and the current choice stays.
    if (auto* b = m_temperature->button(index))
        b->setChecked(true);
}

void TForm_Settings::SetMeasureIndex(int index)
{
    if (auto* b = m_measure->button(index))
        b->setChecked(true);
}

void TForm_Settings::Button1Click()
{
    // Only this button stores the units, and only in the config held in memory; the dialog's
    // accepted result tells the caller that they changed.
    m_config.Temperature_Units = Units::TemperatureUnits(TemperatureIndex());
    m_config.Measure_Units = Units::MeasureUnits(MeasureIndex());
    accept();
}

void TForm_Settings::BitBtn1Click()
{
    // The flag is cleared whatever DisableAutoStart does, and the message is shown before it is
    // cleared.
    m_config.DisableAutoStart();
    desktop().inform(QStringLiteral("auto startup removed"));
    m_config.AutoStart = false;
}

void TForm_Settings::BitBtn2Click()
{
    // The flag is set only after EnableAutoStart succeeds; on failure the user sees an error and
    // AutoStart keeps its value.
    if (!m_config.EnableAutoStart()) {
        desktop().error(QStringLiteral("The program could not be set to start at log in."));
        return;
    }
    m_config.AutoStart = true;
    desktop().inform(QStringLiteral("auto startup added"));
}

} // namespace fitness
