// make_design INSTALL_FOLDER GOTHIC_FONT SERIF_FONT|- SOURCE...
//
// Makes the board designs, piece sets and shared pictures of the install
// folder from their readable sources (assets/design/*.txt): every picture
// under bitmaps/ that data/configV2.dat names, the certification grid
// pictures, the toolbar strip and the icon, then data/configV2.dat itself.
// The sources are checked before anything is painted; a refusal names the
// file and line and leaves the install folder as it was. The same sources and
// fonts give the same bytes on every run.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "tools/make_design_check.h"
#include "tools/make_design_config.h"
#include "tools/make_design_draw.h"
#include "tools/make_design_image.h"
#include "tools/write_whole_file.h"

namespace {

using design_image::Indexed;
using design_source::SourceError;

// The files to write, by their path below the install folder.
using Output = std::map<std::string, std::string>;

Indexed quantised(const QImage& image, int budget, std::vector<QRgb> exact = {}, bool dither = false) {
  return design_image::quantise({image}, {budget, std::move(exact), dither}).front();
}

void add_bitmap(Output& out, const std::string& name, const Indexed& picture) {
  out["bitmaps/" + name] = design_image::bitmap_bytes(picture);
}

struct PieceSheets {
  // By piece set, then size index: the colours each sheet takes.
  std::vector<std::vector<std::set<QRgb>>> colours;
};

PieceSheets make_piece_sheets(const design_source::Sources& sources,
                              const design_paint::Fonts& fonts, Output& out) {
  PieceSheets sheets;
  for (const auto& set : sources.piece_sets) {
    sheets.colours.emplace_back();
    for (int n = 0; n < design_source::kSizeCount; ++n) {
      const int cell = 24 + 8 * n;
      Indexed sheet = quantised(design_draw::draw_piece_sheet(set, cell, fonts), set.budget,
                                {design_draw::kPieceKey});
      sheets.colours.back().push_back(design_image::table_colours(sheet));
      add_bitmap(out, design_config::piece_file(set, cell), sheet);
    }
  }
  return sheets;
}

void make_design(const design_source::Sources& sources, const design_source::DesignSource& d,
                 const PieceSheets& pieces, const design_paint::Fonts& fonts, Output& out) {
  Indexed background = quantised(design_draw::draw_background(d), d.Budget("background"));
  add_bitmap(out, d.background, background);
  const std::set<QRgb> background_colours = design_image::table_colours(background);
  for (int n = 0; n < design_source::kSizeCount; ++n) {
    const auto& size = d.sizes[n];
    Indexed board = quantised(design_draw::draw_board(d, size), d.Budget("board"));
    Indexed clock = quantised(design_draw::draw_clock_sheet(d, size, sources.common, fonts),
                              d.Budget("clock"), {design_draw::kClockKey});
    for (size_t p = 0; p < sources.piece_sets.size(); ++p) {
      design_check::check_colours(
          {pieces.colours[p][n], design_image::table_colours(board), background_colours,
           design_image::table_colours(clock)},
          design_check::kViewEntries,
          "design " + std::to_string(d.number) + " at cell " + std::to_string(size.cell) +
              " with piece set " + sources.piece_sets[p].base);
    }
    add_bitmap(out, design_config::board_file(d, size.cell), board);
    add_bitmap(out, design_config::clock_file(d, size.cell), clock);
  }
  // Each design's panel shows the pieces of a set of its own where there are enough.
  const auto& panel_pieces = sources.piece_sets[d.number % sources.piece_sets.size()];
  auto panels = design_draw::draw_menu(d, panel_pieces, fonts);
  auto menu = design_image::quantise({panels[0], panels[1]}, {d.Budget("menu"), {}, true});
  design_check::check_colours({design_image::table_colours(menu[0]), design_image::table_colours(menu[1])},
                              design_check::kMenuEntries,
                              "the start-menu panel of design " + std::to_string(d.number));
  add_bitmap(out, design_config::menu_file(d, false), menu[0]);
  add_bitmap(out, design_config::menu_file(d, true), menu[1]);
}

void make_shared_pictures(const design_source::Sources& sources, const design_paint::Fonts& fonts,
                          Output& out) {
  const auto& common = sources.common;
  const auto& pieces = sources.piece_sets.front();
  for (const auto& nintei : common.nintei) {
    Indexed grid = quantised(design_draw::draw_nintei(nintei, pieces, fonts), common.nintei_budget, {}, true);
    design_check::check_colours({design_image::table_colours(grid)}, design_check::kViewEntries,
                                nintei.file);
    add_bitmap(out, nintei.file, grid);
  }
  if (common.toolbar.size() != 13) throw SourceError("the toolbar needs 13 buttons");
  out["bitmaps/" + common.toolbar_file] = design_image::png_bytes(design_draw::draw_toolbar(common, pieces, fonts));
  out["bitmaps/" + common.icon_file] = design_image::png_bytes(design_draw::draw_icon(common, pieces, fonts));
}

void write_all(const std::string& folder, const Output& out) {
  namespace fs = std::filesystem;
  for (const auto& [name, bytes] : out) {
    const fs::path path = fs::path(folder) / name;
    fs::create_directories(path.parent_path());
    if (!write_whole_file(path.string(), bytes)) throw SourceError(path.string() + ": cannot be written");
  }
}

// Qt's note that an offscreen run has no runtime folder says nothing about
// the pictures; everything else Qt reports is passed on.
void quiet_runtime_notes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith("QStandardPaths:")) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: make_design INSTALL_FOLDER GOTHIC_FONT SERIF_FONT|- SOURCE...\n");
    return 2;
  }
  try {
    const std::vector<std::string> files(argv + 4, argv + argc);
    const design_source::Sources sources = design_source::read_sources(files);
    design_check::check_layouts(sources);
    design_check::check_budgets(sources);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet_runtime_notes);
    QGuiApplication app(argc, argv);
    const design_paint::Fonts fonts = design_paint::load_fonts(argv[2], argv[3]);

    Output out;
    const PieceSheets pieces = make_piece_sheets(sources, fonts, out);
    for (const auto& design : sources.designs) make_design(sources, design, pieces, fonts, out);
    make_shared_pictures(sources, fonts, out);
    auto config = utf8_to_cp932(design_config::config_text(sources));
    if (!config) throw SourceError("a design or piece-set name has a character CP932 lacks");
    out["data/configV2.dat"] = *config;
    write_all(argv[1], out);
  } catch (const SourceError& e) {
    std::fprintf(stderr, "make_design: %s\n", e.what());
    return 1;
  }
  return 0;
}
