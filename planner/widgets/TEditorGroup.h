#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <functional>

class QWidget;

namespace taldrin
{

class TConfig;
class TDir;
class TMyEdit;

// The owner of the fourteen day editors: the general week (positions 0..6, pages in DBDir)
// and the project week (positions 7..13, pages of the selected project), both showing the
// same seven dates: today + offset + (tag - 1).
class TEditorGroup : public QObject
{
    Q_OBJECT
  public:
    TEditorGroup(TDir& dir, TConfig& config, QObject* owner);

    // Creates an editor in the panel (its "tag" property, 1..7), dated today + tag - 1 in
    // DBDir, appends it to the group and makes it the current editor.
    TMyEdit* CreateDayEditor(QWidget* panel);

    // Re-dates every editor in group order to today + offset + tag - 1.
    void RedateAll(bool save = true);
    // The project week moves to the project's calendar folder, writing back what it showed.
    void SetProjectFolder(const QString& project);
    // The project week lets go of a deleted project: back to DBDir, nothing written.
    void ForgetProject();
    // Writes every editor that has lines, last to first; "Could not save: " + path per failure.
    void SaveAll();
    // Reloads every editor whose page exists, last to first; "Could not load: " + path.
    void ReloadAll();
    // Sizes the editors: the general week from the main window, the project week from the
    // project area.
    void Layout(const QSize& window, const QSize& projectArea);

    // Re-dates one editor with the group's settings.
    void Redate(TMyEdit& editor, const QDate& day, bool save);

    int Offset() const { return m_offset; }
    void SetOffset(int offset) { m_offset = offset; }
    const QList<TMyEdit*>& Editors() const { return m_editors; }
    TMyEdit* Editor(int position) const { return m_editors.value(position); }
    TMyEdit* Current() const { return m_current; }
    void SetCurrent(TMyEdit* editor) { m_current = editor; }
    QString ProjectName() const { return m_project; }
    int EditorHeight() const { return m_editorHeight; }

    // Fills an editor's other-projects pane at each re-dating; nothing until it is set.
    using OtherProjectsSource = std::function<QStringList(const TMyEdit& editor)>;
    void SetOtherProjectsSource(OtherProjectsSource source) { m_otherProjects = std::move(source); }

    TDir& Dir() const { return m_dir; }
    TConfig& Config() const { return m_config; }

  Q_SIGNALS:
    void CurrentChanged(TMyEdit* editor);

  private:
    TDir& m_dir;
    TConfig& m_config;
    QList<TMyEdit*> m_editors;
    TMyEdit* m_current = nullptr;
    int m_offset = 0;
    int m_editorHeight = 0;
    QString m_project;
    OtherProjectsSource m_otherProjects;
};

} // namespace taldrin
