#pragma once

#include <QDialog>

class QButtonGroup;

namespace fitness
{

class TConfig;

// "Application Settings": the preferred units and the start-at-log-in entry. Works on the
// settings object directly and never writes the file.
class TForm_Settings : public QDialog
{
    Q_OBJECT
  public:
    explicit TForm_Settings(TConfig& config, QWidget* parent = nullptr);

    int TemperatureIndex() const;
    int MeasureIndex() const;
    void SetTemperatureIndex(int index);
    void SetMeasureIndex(int index);

    void Button1Click(); // "Close"
    void BitBtn1Click(); // "Remove"
    void BitBtn2Click(); // "Add"

  private:
    TConfig& m_config;
    QButtonGroup* m_temperature;
    QButtonGroup* m_measure;
};

} // namespace fitness
