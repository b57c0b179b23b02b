// board_snapshot: builds the board view with its widget offscreen over the
// install folder's designs, loads a record and goes to a ply, sets the
// design, piece set, window size and orientation, and writes the window as a
// PNG file.
//
//   board_snapshot [--home DIR] [--record FILE] [--ply N] [--design N]
//                  [--pieces N] [--size WxH] [--reversed] [--names A,B] OUT.png
//
// The last move of the ply is shown with the last-move fill, as after a move
// in a game. Exits non-zero, saying why, when an input cannot be read.
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontend/data/design_config.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/widgets/board_widget.h"
#include "frontend/widgets/standalone_view_host.h"
#include "model/records/record_files.h"
#include "model/taikyoku.h"
#include "platform/install_folder.h"

namespace {

struct Options {
  std::string home, record, out;
  int ply = -1;  // -1: the record's end
  int design = 0, pieces = 0, width = 1024, height = 768;
  bool reversed = false;
  std::string names[2];
};

int usage(const char* why) {
  std::fprintf(stderr, "board_snapshot: %s\n", why);
  std::fprintf(stderr,
               "usage: board_snapshot [--home DIR] [--record FILE] [--ply N] [--design N] "
               "[--pieces N] [--size WxH] [--reversed] [--names A,B] OUT.png\n");
  return 2;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--home") {
      o.home = value();
    } else if (arg == "--record") {
      o.record = value();
    } else if (arg == "--ply") {
      o.ply = std::atoi(value().c_str());
    } else if (arg == "--design") {
      o.design = std::atoi(value().c_str());
    } else if (arg == "--pieces") {
      o.pieces = std::atoi(value().c_str());
    } else if (arg == "--size") {
      if (std::sscanf(value().c_str(), "%dx%d", &o.width, &o.height) != 2) return false;
    } else if (arg == "--reversed") {
      o.reversed = true;
    } else if (arg == "--names") {
      const std::string both = value();
      const size_t comma = both.find(',');
      o.names[0] = both.substr(0, comma);
      if (comma != std::string::npos) o.names[1] = both.substr(comma + 1);
    } else if (!arg.empty() && arg[0] != '-' && o.out.empty()) {
      o.out = arg;
    } else {
      return false;
    }
  }
  return !o.out.empty() && o.width > 0 && o.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) return usage("bad arguments");
  if (o.home.empty()) {
    const auto found = find_install_folder();
    if (!found) return usage("no install folder (--home or KORVANE2_HOME)");
    o.home = *found;
  }
  if (o.home.back() != '/') o.home += '/';
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);

  DesignConfig designs;
  if (!LoadDesignConfig(o.home, designs)) {
    std::fprintf(stderr, "board_snapshot: cannot read %s%s\n", o.home.c_str(), kDesignConfigFile);
    return 1;
  }
  Taikyoku game;
  if (!o.record.empty()) {
    int format = 0;
    if (!LoadFile(game, o.record, format)) {
      std::fprintf(stderr, "board_snapshot: cannot read the record %s\n", o.record.c_str());
      return 1;
    }
    if (o.ply >= 0 && o.ply != game.current_ply && !game.GoTo(o.ply)) {
      std::fprintf(stderr, "board_snapshot: the record has no ply %d\n", o.ply);
      return 1;
    }
  }
  game.design = o.design;
  game.koma_set = o.pieces;
  for (int side = 0; side < 2; ++side) {
    if (!o.names[side].empty()) game.name[side] = o.names[side];
  }

  CKVS2Doc doc(game, DocServices{});
  StandaloneViewHost host;
  ViewServices services;
  services.doc = &doc;
  services.host = &host;
  services.designs = &designs;
  services.install_folder = o.home;
  CKVS2View view(services);
  doc.AttachView(&view);
  BoardWidget widget(view, nullptr);
  host.SetWidget(&widget);
  widget.resize(o.width, o.height);
  widget.show();
  app.processEvents();
  widget.grab();  // the first paint builds the pictures
  if (o.reversed) view.OnReverseBoard();
  if (game.current_node && game.current_node->move.IsMove() && game.current_ply > 0) {
    view.DrawSquare(game.current_node->move.to_file, game.current_node->move.to_rank, true);
  }
  view.ShowSideToMove();
  if (!view.IsDrawable()) {
    std::fprintf(stderr, "board_snapshot: the design's pictures cannot be read\n");
    return 1;
  }
  const QImage picture = widget.grab().toImage();
  if (!picture.save(QString::fromStdString(o.out), "PNG")) {
    std::fprintf(stderr, "board_snapshot: cannot write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("%s %dx%d size %d cell %d\n", o.out.c_str(), o.width, o.height, view.SizeIndex(),
              view.CellSize());
  return 0;
}
