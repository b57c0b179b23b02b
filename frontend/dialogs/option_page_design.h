// The design page of the settings sheet: the board design and the piece set,
// each from the list of the design configuration.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "frontend/dialogs/sheet_values.h"

class QComboBox;

class COptionPageDesign final : public QWidget {
 public:
  // `current_design` is the game's design option, shown when the page's
  // design index is outside the list.
  COptionPageDesign(const DesignPageValues& values, const std::vector<std::string>& designs,
                    const std::vector<std::string>& piece_sets, int current_design,
                    QWidget* parent = nullptr);

  // An empty list keeps the index it was given.
  DesignPageValues Values() const;
  QComboBox* Designs() const { return designs_; }
  QComboBox* PieceSets() const { return piece_sets_; }

 private:
  DesignPageValues loaded_;
  QComboBox* designs_;
  QComboBox* piece_sets_;
};
