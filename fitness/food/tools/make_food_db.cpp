// Builds the shipped food.db from the committed text form of the food table.
// Usage: make_food_db food.csv food.db
#include "fitness/food/FoodTable.h"
#include "foundation/Error.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_food_db food.csv food.db\n");
        return 2;
    }
    try {
        const int foods = fitness::FoodTable::BuildFromCsv(args[1], args[2]);
        std::printf("%s: %d foods\n", qPrintable(args[2]), foods);
    } catch (const TError& e) {
        std::fprintf(stderr, "make_food_db: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
