#pragma once

#include "planner/PlannerSession.h"

#include <functional>
#include <map>

class QWidget;

namespace taldrin
{

// The pages the program has, by the slot of the main window each fills. Each page is one
// class that registers a factory for its slot (TAgendaPage::Register); the program's main
// fills the registry (RegisterPlannerPages and the like) and the main window builds what is
// there, leaving an empty page where nothing registered. A page follows the session by
// itself (PlannerSession::AddPage or its signals); the window never names it. Pages are made
// with the window, before the session has opened: folders and settings are there from
// SessionOpened on.
class PageRegistry
{
  public:
    using Factory = std::function<QWidget*(PlannerSession& session, QWidget* parent)>;

    // A second registration for a slot replaces the first. The week is the window's own.
    void Register(PlannerPageSlot slot, Factory factory);
    bool Has(PlannerPageSlot slot) const;
    // The slot's page, made for the session inside parent; null when none is registered.
    QWidget* Create(PlannerPageSlot slot, PlannerSession& session, QWidget* parent) const;

  private:
    std::map<PlannerPageSlot, Factory> m_factories;
};

} // namespace taldrin
