/*
 * Builds the Phase Plane menu and the two forms that sit beside the graph. The constructor
 * registers makers, so each form is created only on first use. The slider form's redraw callback
 * runs RedrawAfterParameterChange with the equilibria list. The list is given the slider form, so
 * it can keep clear of its place. Commands returns the menu rows, with Nullclines, Equilibria,
 * Sliders and Basins bound to their command functions.
 */
#include "phaseplane/ui/phaseplanemodule.h"

#include "graph/ui/graphservices.h"
#include "phaseplane/ui/phaseplanecommands.h"
#include "phaseplane/ui/tequilibrialist.h"
#include "phaseplane/ui/tsliderform.h"

PhasePlaneModule::PhasePlaneModule(const ModuleSetup& setup, ProblemDialogs& dialogs)
    : dialogs_(dialogs) {
  WindowKeeper& windows = setup.Windows;
  const auto graph = setup.Graph;
  // The lambda captures this and the graph getter, not a GraphServices object, so graph() is
  // called at the moment the form is made and again at each redraw.
  SliderForm.SetMaker([this, &windows, graph] {
    return windows.Make<TSliderForm>(graph(),
                                     [this, graph] { RedrawAfterParameterChange(graph(), EquilibriaList); });
  });
  EquilibriaList.SetMaker(
      [this, &windows, graph] { return windows.Make<TEquilibriaList>(graph(), SliderForm); });
}

std::vector<GraphCommand> PhasePlaneModule::Commands() {
  constexpr auto I = RowKind::Item;
  constexpr auto Waits = WhileDrawing::Waits;
  ProblemDialogs& d = dialogs_;
  return {
      // The menu serves modes 1 to 3; its items say which each serves.
      {nullptr, 70, "PhasePlane1", "P&hase Plane", RowKind::Menu, nullptr, kMode1 | kMode2 | kMode3,
       Waits},
      {"PhasePlane1", 10, "Nullclines1", "&Nullclines", I,
       [&d](GraphServices& g) { Nullclines1Click(g, d); }, kMode2, Waits},
      {"PhasePlane1", 20, "Equilibria1", "&Equilibria", I,
       [this](GraphServices& g) { Equilibria1Click(g, dialogs_, EquilibriaList); }, kMode2, Waits},
      {"PhasePlane1", 30, "ParamSliders1", "Parameter &Sliders", I,
       [this](GraphServices& g) { ParamSliders1Click(g, SliderForm); }, kMode2, Waits},
      {"PhasePlane1", 40, "Basins1", "Basins of &Attraction", I,
       [&d](GraphServices& g) { Basins1Click(g, d); }, kMode2, Waits},
  };
}

void PhasePlaneModule::ModeShown() {
  // IfMade returns only forms that already exist, so a mode change hides them without creating
  // either one.
  if (TEquilibriaList* list = EquilibriaList.IfMade()) list->hide();
  if (TSliderForm* sliders = SliderForm.IfMade()) sliders->hide();
}
