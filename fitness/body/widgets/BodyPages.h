#pragma once

namespace fitness
{

class TForm1;

// Registers the weight, exercise and blood-pressure pages with the main window; its
// start-up step creates them in their panels.
void RegisterBodyPages(TForm1& form);

} // namespace fitness
