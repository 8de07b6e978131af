// bench_window_long_cell [ROUNDS]
//
// How long the window takes to answer each step a user makes on a slot
// whose title is 1 MiB long: select the row (the title label shows it), open
// the cell editor on it (the whole text selected), move to the end of the
// text, type a character, delete it, move to its start, close the editor. TForm1 runs offscreen with the
// faces and look the program sets at start-up; each step is the input event, its handlers and the repaint it
// causes, until the event loop has nothing left to do. Every step is held against a 100 ms target (median and
// max of ROUNDS, 11 unless given). Between rounds the selection goes to a short slot.

#include "app/Startup.h"
#include "bench/common/Main.h"
#include "bench/common/Report.h"
#include "bench/common/Stats.h"
#include "bench/common/Stopwatch.h"

#include "bench/window/NoDialogs.h"
#include "harness/TempFolder.h"
#include "ui/form/Player1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kTargetMs = 100;
constexpr size_t kTitleBytes = 1 << 20;

using bench::NoDialogs;

// Latin and Japanese words, UTF-8, cut at a character's end to at most 1 MiB.
std::string longTitle()
{
    const std::string words = "A long title \xE9\x95\xB7\xE3\x81\x84\xE6\x9B\xB2\xE5\x90\x8D ";
    std::string title;
    while (title.size() + words.size() <= kTitleBytes) title += words;
    return title;
}

struct Step {
    const char* name;
    std::function<void()> act;
    std::vector<double> ms;
};

// The event, its handlers and every update it posted, painted.
double timed(const std::function<void()>& act)
{
    const bench::Stopwatch watch;
    act();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return watch.elapsedMs();
}

void run(const bench::Args& args)
{
    const int rounds = args.empty() ? 11 : std::stoi(args[0]);
    if (rounds < 1) throw std::invalid_argument("ROUNDS must be at least 1");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const harness::TempFolder home;
    setenv("XDG_CONFIG_HOME", home.path("").c_str(), 1);  // no saved window state
    app::prepareProcess();
    int argc = 1;
    char name[] = "bench_window_long_cell";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    app::prepareApplication(application);

    NoDialogs dialogs;
    ui::TForm1 form(dialogs);
    form.show();
    form.resize(503, 300);  // the grid comes into view
    timed([] {});
    ui::TitleGrid& grid = *form.Title;
    const std::string title = longTitle();
    grid.setCell(playlist::kTitleColumn, 1, title);
    grid.setCell(playlist::kPathColumn, 1, "/music/long.wav");
    grid.setCell(playlist::kTitleColumn, 2, "short");
    grid.setCell(playlist::kPathColumn, 2, "/music/short.wav");
    const double shown = timed([&] { grid.setRow(2); });
    std::fprintf(stderr, "long cell: %zu-byte title, first paint of the grid with it %.1f ms\n", title.size(),
                 shown);

    QWidget* cells = grid.viewport();
    const QPoint longCell = grid.cellRect(playlist::kTitleColumn, 1).center() - cells->pos();
    const QPoint shortCell = grid.cellRect(playlist::kTitleColumn, 2).center() - cells->pos();
    const auto key = [&grid](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &grid, k);
    };
    std::vector<Step> steps{
        {"select the row", [&] { QTest::mouseClick(cells, Qt::LeftButton, {}, longCell); }, {}},
        {"open the editor", [&] { QTest::mouseClick(cells, Qt::LeftButton, {}, longCell); }, {}},
        {"End in the editor", [&] { key(Qt::Key_End); }, {}},
        {"type a character", [&] { key(Qt::Key_X); }, {}},
        {"Backspace", [&] { key(Qt::Key_Backspace); }, {}},
        {"Home in the editor", [&] { key(Qt::Key_Home); }, {}},
        {"close the editor (Enter)", [&] { key(Qt::Key_Return); }, {}},
    };
    for (int round = 0; round < rounds; ++round) {
        for (Step& step : steps) step.ms.push_back(timed(step.act));
        timed([&] { QTest::mouseClick(cells, Qt::LeftButton, {}, shortCell); });
        if (grid.cell(playlist::kTitleColumn, 1) != title) throw std::runtime_error("the long title changed");
    }
    if (!dialogs.errors.empty()) throw std::runtime_error("error box: " + dialogs.errors.front());

    const bench::Reference target{bench::Against::Target, kTargetMs};
    const std::string of = " of " + std::to_string(rounds) + ")";
    for (const Step& step : steps) {
        const bench::Summary s = bench::summarize(step.ms);
        bench::printRow(std::string("1 MiB title: ") + step.name + " (median" + of, s.median, "ms", target);
        bench::printRow(std::string("1 MiB title: ") + step.name + " (max" + of, s.max, "ms", target);
        std::fprintf(stderr, "long cell, %s: min %.2f, median %.2f, max %.2f ms\n", step.name, s.min,
                     s.median, s.max);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runMain(argc, argv, "bench_window_long_cell [ROUNDS]", 0, 1, run);
}
