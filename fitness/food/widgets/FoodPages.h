#pragma once

namespace fitness
{

class TForm1;

// Registers the diet diary as the main window's "eat" page.
void RegisterFoodPages(TForm1& form);

} // namespace fitness
