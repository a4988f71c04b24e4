/*
 * Writes the benchmark's markdown page and the machine facts it quotes. WritePerformance reads the
 * existing page with ReadPage, which splits it into the text before the first records section and
 * a map of sections keyed by record count. It then puts in the run's section, built by Section
 * with one Table per engine, and rewrites the whole file: kHead when the page had no head, then
 * the sections in ascending record count. MachineText and LoadText read Linux's /proc files and
 * sysinfo. Run shells out for the commit named in a section.
 */
#include "Performance.h"

#include <sys/sysinfo.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace kavorin::bench {
namespace {

// The page's opening text. It is written only when the existing page has no head of its own. Once
// a page exists, its head is kept as it stands, so edits here reach only a fresh page.
constexpr const char* kHead = R"(# Speed

`bench_speed` times what a workshop's staff do, through the screens' own classes (headless, on a
manual clock: a screen's pause passes at once, so only the work is timed), on a generated
`PRODATA.mdb` shaped as a workshop's file after ten years (WorkshopData.h), and beside each action
the raw engine doing the same work: every statement the layer sent for it, with its values, sent
again without the layer (on the file, plain SQLite on the connection it ran on, stepped as far as
the layer stepped it; on the server, the server's own client, libpq, on a connection of its own
for each of the layer's), every value read as text. Layer and raw run by turns, so that both see
the same load of the machine; the table gives their medians.

```sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVORIN_BENCH=ON
cmake --build build-bench --target bench_speed
bench/pg-bench-cluster.sh start /path/to/pgbench     # for --pg
cd build-bench && ./bench/bench_speed --rows=1000000 --data=/path/to/data \
    --pg="host=/path/to/pgbench user=kavorin dbname=kavorin_bench" --markdown
```

Options: `--rows=N` (100000, 1000000, 3000000), `--runs=N` (medians of N runs, 5 by default),
`--data=DIR` (where the generated files are made once and kept), `--pg=CONNINFO` (the server's
table too, its data copied once into the schema `prodata_<rows>`), `--only=TEXT` (the actions
whose line holds it, or one of several texts between `|`; `--only="first start"` times the first
start on the file an older program left), `--dump` (the statements of each action),
`--markdown[=FILE]` (this file: the section of the run's number of records is replaced; the
others and the page's own text before them are kept; a run with `--only` writes no section).
The saves write into the data (each run edits one record and adds one at intake, through the
layer and again raw).

Columns: *layer* the action through the screens and the layer, ms; *raw* the same statements on
the raw engine, ms; *ratio* layer / raw; *stmts* the statements the action sent (on a server each
is a round trip); *aim* and *verdict* (over the aim in time, in ratio or both). A search box's
short terms (one and two letters of every letter of the Turkish alphabet, the pair the data's
texts hold most often after each; or the first characters of a box of codes and numbers) make one
line: the worst term's times, with the median of all terms and the worst term named (each term
timed three times, or `--runs` times when fewer); its rare and its absent term have a line each. An action's move is what the user does and waits for: the term
typed and the screen's pause, then the first screenful (a list's *whole* reads the rest as the
program does while it waits, and every cell's text).
)";

// Collects the whole standard output of a shell command and strips trailing newlines and spaces. A
// command that cannot be started gives an empty string, which callers read as no answer.
std::string Run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// Puts a comma before each group of three digits counted from the right. For 1000000 there are
// seven digits, so (7 - i) % 3 is zero at i = 1 and i = 4, giving 1,000,000.
std::string Grouped(long n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Renders one engine's lines as a markdown table. A line whose raw is negative prints dashes in
// the raw, ratio and stmts columns, because it was never replayed raw.
std::string Table(const EngineTable& t) {
    std::ostringstream out;
    out << "### " << t.engine << "\n\n"
        << "| action | layer | raw | ratio | stmts | aim | verdict |\n"
        << "|---|--:|--:|--:|--:|---|---|\n";
    for (const Measured& m : t.lines) {
        char line[96];
        out << "| " << m.what << " | ";
        std::snprintf(line, sizeof line, "%.2f", m.layer);
        out << line << " | ";
        if (m.raw >= 0) {
            // The ratio stays "-" when raw is exactly zero, so there is no division by zero.
            char ratio[16] = "-";
            if (m.raw > 0) std::snprintf(ratio, sizeof ratio, "%.2fx", m.layer / m.raw);
            std::snprintf(line, sizeof line, "%.2f | %s | %zu", m.raw, ratio, m.statements);
            out << line;
        } else {
            out << "- | - | -";
        }
        // Empty and "ok" verdicts print plainly; any other verdict, such as OVER or FAILED, is
        // bold.
        out << " | " << m.aim << " | "
            << (m.verdict.empty() || m.verdict == "ok" ? m.verdict : "**" + m.verdict + "**")
            << " |\n";
    }
    return out.str();
}

// An earlier page: its text before the first section of a number of records (the page's own
// words: the aims, where they are not met, the index budget), and those sections by their number
// of records.
struct Page {
    std::string head;
    // A std::map, so the sections are written back in ascending record count whatever order the
    // page held them in.
    std::map<long, std::string> sections;
};

// A missing file leaves the stream failed. The page then comes back with an empty head and no
// sections, which makes WritePerformance start from kHead.
Page ReadPage(const std::filesystem::path& file) {
    Page page;
    std::ifstream in(file);
    std::string line, text;
    // -1 means the reader is not inside a records section.
    long rows = -1;
    bool inHead = true;
    // Stores the collected text under its record count. A later section with the same count
    // replaces an earlier one.
    const auto keep = [&] {
        if (rows >= 0) page.sections[rows] = text;
    };
    while (std::getline(in, line)) {
        // A records heading is "## " followed directly by a digit and contains " records", as
        // Section writes it. "### " engine headings do not match "## " at position 0, so they stay
        // inside their section.
        if (line.rfind("## ", 0) == 0 && line.find(" records") != std::string::npos &&
            std::isdigit(static_cast<unsigned char>(line[3]))) {
            keep();
            inHead = false;
            std::string digits;
            // Takes the word after "## " up to the next space and keeps only its digits, so
            // "1,000,000" becomes 1000000.
            for (const char c : line.substr(3, line.find(' ', 3) - 3))
                if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
            rows = std::stol(digits);
            text.clear();
        } else if (line.rfind("## ", 0) == 0) {
            keep();
            rows = -1;
        }
        // The head stops just before the first records heading, because inHead is cleared before
        // this line runs.
        if (inHead) page.head += line + "\n";
        // A section's text starts with its own heading line.
        if (rows >= 0) text += line + "\n";
    }
    keep();
    return page;
}

// The date is the local date of the run. The commit sentence appears only when git answers, so
// outside a work tree it is left out.
std::string Section(const RunFacts& run, const std::vector<EngineTable>& tables) {
    std::ostringstream s;
    const std::time_t now = std::time(nullptr);
    char day[32];
    std::strftime(day, sizeof day, "%Y-%m-%d", std::localtime(&now));
    s << "## " << Grouped(run.rows) << " records\n\n"
      << Grouped(run.rows) << " records, " << Grouped(run.open) << " of them open; medians of "
      << run.runs << " runs by turns, ms. Run on " << day << " on " << MachineText()
      << " (shared with other work); load average " << run.loadBefore << " before, "
      << run.loadAfter << " after.";
    const std::string commit =
        Run("git -C " KAVORIN_SOURCE_DIR " rev-parse --short HEAD 2>/dev/null");
    if (!commit.empty()) s << " The program at " << commit << ".";
    s << "\n\n";
    for (const EngineTable& t : tables) s << Table(t) << "\n";
    return s.str();
}

}  // namespace

// Takes the first "model name" line of /proc/cpuinfo; where there is none, the model is empty. The
// +2 skips the colon and the space after it.
std::string MachineText() {
    std::string model;
    std::ifstream cpu("/proc/cpuinfo");
    for (std::string line; std::getline(cpu, line);)
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    struct sysinfo info {};
    sysinfo(&info);
    // totalram counts units of mem_unit bytes, so it is multiplied before the division into GiB.
    const double gib = static_cast<double>(info.totalram) * info.mem_unit / (1024.0 * 1024 * 1024);
    char text[256];
    std::snprintf(text, sizeof text, "%s, %u cores, %.0f GiB of memory", model.c_str(),
                  std::thread::hardware_concurrency(), gib);
    return text;
}

// The first three fields of /proc/loadavg, passed on as text unchanged.
std::string LoadText() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void WritePerformance(const std::filesystem::path& file, const RunFacts& run,
                      const std::vector<EngineTable>& tables) {
    Page page = ReadPage(file);
    // An empty table list leaves the sections as they were read. The file is still rewritten, with
    // only its blank lines trimmed.
    if (!tables.empty()) page.sections[run.rows] = Section(run, tables);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    if (page.head.empty()) {
        out << kHead;
    } else {
        while (page.head.size() > 1 && page.head.ends_with("\n\n")) page.head.pop_back();
        out << page.head;
    }
    for (const auto& [rows, text] : page.sections) {
        std::string body = text;
        while (body.size() > 1 && body[body.size() - 1] == '\n' && body[body.size() - 2] == '\n')
            body.pop_back();
        out << "\n" << body;
    }
}

}  // namespace kavorin::bench
