/*
 * A modal dialog that collects a new food: its name, its food group, a serving text, and five
 * whole-number values for weight, calories, carbs, protein and fat. The constructor only builds
 * the widgets and wires Add to accept and Cancel to reject. The caller runs exec and then reads
 * the entries back through Values(). The dialog itself writes nothing to the food table.
 */
#include "fitness/food/widgets/FrmAddFood.h"

#include "fitness/food/FoodTable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace fitness
{

TfrmAddFood::TfrmAddFood(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddFood"));
    setWindowTitle(QStringLiteral("Add Food"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("ADD FOOD"), this);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(18);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #434450;"));
    layout->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    Foodname = new QLineEdit(QStringLiteral("Name"), this);
    Foodname->setObjectName(QStringLiteral("Foodname"));
    // The name and serving fields are capped at the widths FoodTable reports for those columns, so
    // typed text is never longer than the table field.
    Foodname->setMaxLength(FoodTable::FieldWidth(FoodTable::Long_Desc));
    Foodname->setMinimumWidth(260);
    Group = new QComboBox(this);
    Group->setObjectName(QStringLiteral("Group"));
    // The combo lists the groups in FoodTable::Groups() order. Values() stores the selected index
    // as the group, so the two orders must stay the same.
    for (const FoodTable::FoodGroup& g : FoodTable::Groups())
        Group->addItem(g.text);
    Group->setCurrentIndex(0);
    amount = new QLineEdit(QStringLiteral("1 Cup"), this);
    amount->setObjectName(QStringLiteral("amount"));
    amount->setMaxLength(FoodTable::FieldWidth(FoodTable::GMWT_DESC1));
    // The five spin boxes are created by number() and are placed on the grid below, in column 2.
    Weight = number("Weight");
    Calories = number("Calories");
    Carbs = number("Carbs");
    Protein = number("Protein");
    Fat = number("Fat");

    // Makes a plain caption label that the dialog owns.
    auto unit = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    int row = 0;
    grid->addWidget(unit("Food Name:"), row, 0);
    // The name and group widgets span columns 1 to 3. The serving row uses column 1 for its text,
    // column 2 for the grams value and column 3 for the unit label.
    grid->addWidget(Foodname, row++, 1, 1, 3);
    grid->addWidget(unit("Food Group:"), row, 0);
    grid->addWidget(Group, row++, 1, 1, 3);
    grid->addWidget(unit("Serving Size:"), row, 0);
    grid->addWidget(amount, row, 1);
    grid->addWidget(Weight, row, 2);
    grid->addWidget(unit("grams"), row++, 3);
    grid->addWidget(unit("Calories"), row, 0);
    grid->addWidget(Calories, row, 2);
    grid->addWidget(unit("KCal"), row++, 3);
    grid->addWidget(unit("Carbs"), row, 0);
    grid->addWidget(Carbs, row, 2);
    grid->addWidget(unit("grams"), row++, 3);
    grid->addWidget(unit("Protein"), row, 0);
    grid->addWidget(Protein, row, 2);
    grid->addWidget(unit("grams"), row++, 3);
    grid->addWidget(unit("Fat"), row, 0);
    grid->addWidget(Fat, row, 2);
    grid->addWidget(unit("grams"), row++, 3);
    layout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* add = buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    add->setObjectName(QStringLiteral("btnAdd"));
    add->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Each value box accepts 0 to 99999 and starts at 1, so an untouched dialog gives 1 for every
// amount rather than 0.
QSpinBox* TfrmAddFood::number(const char* name)
{
    auto* box = new QSpinBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, 99999);
    box->setValue(1);
    return box;
}

NewFood TfrmAddFood::Values() const
{
    NewFood f;
    f.name = Foodname->text();
    // The group is stored as the combo's row index, which is 0 for the first group in
    // FoodTable::Groups().
    f.group = Group->currentIndex();
    f.serving = amount->text();
    f.weight = Weight->value();
    f.calories = Calories->value();
    f.carbs = Carbs->value();
    f.protein = Protein->value();
    f.fat = Fat->value();
    return f;
}

} // namespace fitness
