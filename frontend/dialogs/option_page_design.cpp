/*
 * Offers the designs and the piece sets in two combo boxes whose row numbers are the stored
 * indices: the constructor fills them and selects the current rows, and Values lays the chosen
 * rows over a copy of the values it was given.
 */
#include "frontend/dialogs/option_page_design.h"

#include <QComboBox>
#include <QFormLayout>

#include "frontend/ui/texts.h"

namespace {
void fill(QComboBox* box, const std::vector<std::string>& names) {
  for (const std::string& name : names) box->addItem(QString::fromStdString(name));
}
}  // namespace

COptionPageDesign::COptionPageDesign(const DesignPageValues& values,
                                     const std::vector<std::string>& designs,
                                     const std::vector<std::string>& piece_sets,
                                     int current_design, QWidget* parent)
    : QWidget(parent), loaded_(values), designs_(new QComboBox(this)), piece_sets_(new QComboBox(this)) {
  fill(piece_sets_, piece_sets);
  piece_sets_->setCurrentIndex(
      piece_sets.empty() ? -1 : ListSelection(values.piece_set, piece_sets_->count()));
  fill(designs_, designs);
  // The design, unlike the piece set, has a fallback index, current_design; with no names there is
  // no row to select, hence -1.
  designs_->setCurrentIndex(
      designs.empty() ? -1 : ListSelection(values.design, designs_->count(), current_design));
  auto* layout = new QFormLayout(this);
  layout->addRow(kDesignBackground, designs_);
  layout->addRow(kDesignPieces, piece_sets_);
}

DesignPageValues COptionPageDesign::Values() const {
  DesignPageValues values = loaded_;
  // An empty box reports -1, which would otherwise replace the stored index.
  if (designs_->count() > 0) values.design = designs_->currentIndex();
  if (piece_sets_->count() > 0) values.piece_set = piece_sets_->currentIndex();
  return values;
}
