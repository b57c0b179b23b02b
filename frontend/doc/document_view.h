// What the document asks of the view it is attached to: redraw by update
// hint, and the start menu once the view is on screen. The board view
// implements it; through it the document library needs nothing of the view's.
#pragma once

class DocumentView {
 public:
  virtual ~DocumentView() = default;
  // The update hints of DocUpdateHint.
  virtual void OnUpdate(int hint) = 0;
  // True once the view has been shown (its first paint has happened).
  virtual bool IsShown() const = 0;
  // Posts the start-menu request to the view.
  virtual void RequestStartMenu() = 0;
};
