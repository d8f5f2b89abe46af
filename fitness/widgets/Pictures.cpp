#include "fitness/widgets/Pictures.h"

// Resources of a static library have to be registered by hand, outside any namespace.
static void initFitnessResources()
{
    Q_INIT_RESOURCE(fitness);
}

namespace fitness
{

QIcon Picture(const QString& name)
{
    static const bool registered = (initFitnessResources(), true);
    Q_UNUSED(registered);
    return QIcon::fromTheme(
        QStringLiteral("sorrelin-") + name,
        QIcon(QStringLiteral(":/fitness/icons/") + name + QStringLiteral(".svg")));
}

} // namespace fitness
