#include "tests/fitness/widgets/FitnessFixture.h"

#include "fitness/DayMarkers.h"
#include "fitness/ViewPage.h"
#include "foundation/IniFile.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace fitness;

namespace
{

// A module page whose closing step can fail, and which keeps a setting (60 + the times it
// was closed) when it succeeds.
class ClosingPage : public TViewPage
{
  public:
    bool fails = false;
    int closed = 0;
    TConfig* config = nullptr;
    void ShowDay(const QDate&) override {}
    int LoadedYear() const override { return 2012; }
    QString YearTableCell(int, int) const override { return QString(); }
    bool CloseView() override
    {
        ++closed;
        if (fails)
            return false;
        if (config)
            config->Height = 60 + closed;
        return true;
    }
};

} // namespace

TEST(ClosingStep, EveryModulePageClosesBeforeTheSettingsAndAFailureKeepsTheWindow)
{
    FitnessWindow w;
    w.form = std::make_unique<TForm1>(w.program.path());
    ClosingPage weight;
    ClosingPage heart;
    heart.fails = true;
    for (auto [view, page] : {std::pair{View::Weight, &weight}, std::pair{View::Heart, &heart}}) {
        w.form->SetModulePageFactory(view, [page = page](TForm1& owner, QWidget*) {
            page->config = owner.Config();
            return TForm1::ModulePage{nullptr, page};
        });
    }
    w.form->Timer1Timer();
    TForm1& form = *w.form;
    QSignalSpy exits(&form, &TForm1::ExitRequested);

    EXPECT_FALSE(form.Exit());
    EXPECT_EQ(weight.closed, 1); // the other page still saved
    EXPECT_EQ(heart.closed, 1);
    EXPECT_EQ(exits.count(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(IniFile(w.iniPath()).readString("BMI", "Height", ""), "72");

    heart.fails = false;
    form.close();
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(heart.closed, 2);
    // What the pages keep in the settings at their closing step reaches the file.
    EXPECT_EQ(IniFile(w.iniPath()).readString("BMI", "Height", ""), "62");
}
