// The batch runner's steps on a recording host: which document each step
// touches, what is saved where, how a batch ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "launcher/core/batch_runner.h"

namespace canvora::launcher {
namespace {

// Drives the batch runner one step at a time against a host without windows, which keeps its
// documents and files in maps and sets. The runner calls the host to open, paint, save and close,
// and the host writes what it did to one log, so a test can compare the order of a whole batch at
// once. Queue builds the jobs and RunAll steps them to the end. The queue carries the progress of
// the batch, so a test may stop between two steps, change the host's documents as a user would,
// and go on.
class RecordingHost : public BatchRunnerHost {
public:
    // Paths listed here fail to open. Such an attempt adds no log entry and uses up no document
    // number, so the next file that opens gets the number this one would have had.
    std::set<std::string> unreadable;
    std::set<std::string> files;      // files on disk
    // Holds folders as the text before a path's last slash, without a trailing one: "/out" stops a
    // save to "/out/a.jpg".
    std::set<std::string> readOnly;   // folders a save fails in
    std::map<DocumentId, std::string> open;  // document -> path
    std::vector<std::string> log;
    std::vector<std::string> titles;
    // Handed back by each PaintJob call; 0 plays a painting that was interrupted.
    int paintResult = 1;
    bool resume = true;
    DocumentId next = 1;

    std::optional<DocumentId> OpenJobFile(const std::string& path) override {
        if (unreadable.count(path)) return std::nullopt;
        open[next] = path;
        log.push_back("open " + std::to_string(next));
        return next++;
    }
    bool DocumentOpen(DocumentId document) const override { return open.count(document) > 0; }
    int PaintJob(DocumentId document, int painter, const BatchPainting& painting) override {
        // The job index counts from zero, so one is added for reading: the second of three jobs
        // with painter 1 logs "paint 2 with P1 2/3 1", the last number being the painter's index.
        log.push_back("paint " + std::to_string(document) + " with " + painting.painterName + " " +
                      std::to_string(painting.job + 1) + "/" + std::to_string(painting.jobCount) + " " +
                      std::to_string(painter));
        return paintResult;
    }
    std::string PainterName(int painter) const override { return "P" + std::to_string(painter); }
    bool AskResume() override {
        log.push_back("ask");
        return resume;
    }
    bool SaveJobDocument(DocumentId document, const std::string& path) override {
        const std::string folder = path.substr(0, path.rfind('/'));
        if (readOnly.count(folder)) {
            log.push_back("save failed " + std::to_string(document));
            return false;
        }
        files.insert(path);
        // The document takes the saved path only after a save that worked; the early return above
        // leaves its old path in place, which the failed-save test relies on.
        open[document] = path;
        log.push_back("save " + std::to_string(document) + " " + path);
        return true;
    }
    void CloseJobDocument(DocumentId document) override {
        open.erase(document);
        log.push_back("close " + std::to_string(document));
    }
    bool FileExists(const std::string& path) const override { return files.count(path) > 0; }
    void ShowJobTitle(const std::string& title) override { titles.push_back(title); }
    void ShowBusyIcon(bool busy) override { log.push_back(busy ? "busy icon" : "normal icon"); }
    void Minimize() override { log.push_back("minimize"); }
    void ClearStatus() override { log.push_back("clear status"); }
    void Tile() override { log.push_back("tile"); }
    void Beep() override { log.push_back("beep"); }
};

BatchQueue Queue(std::vector<std::string> inputs) {
    BatchQueue queue;
    int painter = 0;
    // Painters are numbered along with the jobs, so the log shows whether a job was painted with
    // its own painter or a neighbour's.
    for (const std::string& input : inputs) queue.jobs.push_back({input, "", painter++, 0, 0});
    queue.outputFolder = "/out";
    queue.saveOutput = 1;
    return queue;
}

// Runs the batch to its end; the number of steps taken.
int RunAll(BatchRunner& runner, BatchQueue& queue) {
    runner.Start(queue);
    // Starts at one because the call that returns false ends the loop uncounted: eight true
    // results and then false make nine steps. The limit of 1000 keeps a batch that never ends from
    // hanging the test run.
    int steps = 1;
    while (runner.Step(queue) && steps < 1000) ++steps;
    return steps;
}

TEST(BatchRunner, WithoutSaveOutputOpensAndPaintsButNeitherSavesNorCloses) {
    RecordingHost host;
    BatchRunner runner(host);
    BatchQueue queue = Queue({"/in/a.jpg", "/in/b.jpg", "/in/c.jpg"});
    queue.saveOutput = 0;
    // Closing is asked for on purpose: with saving off it must have no effect, so all three
    // documents are still open at the end.
    queue.closeAfterSaving = 1;
    EXPECT_EQ(RunAll(runner, queue), 9);
    EXPECT_EQ(host.log, (std::vector<std::string>{"busy icon", "open 1", "paint 1 with P0 1/3 0", "open 2",
                                                  "paint 2 with P1 2/3 1", "open 3", "paint 3 with P2 3/3 2",
                                                  "normal icon", "tile"}));
    EXPECT_EQ(host.open.size(), 3u);
    EXPECT_EQ(queue.running, 0);
    // The last title is empty: the end of the batch clears the progress text.
    EXPECT_EQ(host.titles, (std::vector<std::string>{"1/3 a.jpg", "2/3 b.jpg", "3/3 c.jpg", ""}));
}

TEST(BatchRunner, SavesUnderTheFirstFreeNameAndClosesWhatWasSaved) {
    RecordingHost host;
    host.files = {"/out/a.jpg", "/out/a_Dup1.jpg"};
    BatchRunner runner(host);
    // The same input twice: a.jpg and a_Dup1.jpg are taken, so the first job saves as a_Dup2.jpg.
    // That save adds the name to the host's files, which pushes the second job on to a_Dup3.jpg.
    // The extension comes from the output format, not from the .bmp input.
    BatchQueue queue = Queue({"/in/a.bmp", "/in/a.bmp"});
    queue.outputFormat = kFormatJpeg;
    queue.closeAfterSaving = 1;
    queue.alertOnCompletion = 1;
    RunAll(runner, queue);
    EXPECT_EQ(host.log, (std::vector<std::string>{"busy icon", "open 1", "paint 1 with P0 1/2 0",
                                                  "save 1 /out/a_Dup2.jpg", "close 1", "open 2",
                                                  "paint 2 with P1 2/2 1", "save 2 /out/a_Dup3.jpg", "close 2",
                                                  "normal icon", "beep", "tile"}));
}

TEST(BatchRunner, AJobWhoseFileDidNotOpenIsSkippedAndTouchesNoOtherDocument) {
    RecordingHost host;
    host.open[100] = "/user/picture.jpg";  // a document the user has active
    // Numbering starts above the user's document, so a step that touched the wrong one would show
    // up as 100 in the log.
    host.next = 101;
    host.unreadable = {"/in/notes.txt"};
    BatchRunner runner(host);
    BatchQueue queue = Queue({"/in/a.jpg", "/in/notes.txt", "/in/c.jpg"});
    RunAll(runner, queue);
    // Document 102 is painted with P2 as job 3/3: the skipped job keeps its place in the count and
    // its painter, though it got no document number.
    EXPECT_EQ(host.log, (std::vector<std::string>{"busy icon", "open 101", "paint 101 with P0 1/3 0",
                                                  "save 101 /out/a.jpg", "open 102", "paint 102 with P2 3/3 2",
                                                  "save 102 /out/c.jpg", "normal icon", "tile"}));
    EXPECT_EQ(host.open[100], "/user/picture.jpg");
    EXPECT_FALSE(host.files.count("/out/notes.txt"));
}

TEST(BatchRunner, ADocumentClosedBetweenStepsSkipsItsJob) {
    RecordingHost host;
    BatchRunner runner(host);
    BatchQueue queue = Queue({"/in/a.jpg", "/in/b.jpg"});
    runner.Start(queue);
    ASSERT_TRUE(runner.Step(queue));  // open 1
    host.open.clear();                // the user closes its window
    ASSERT_TRUE(runner.Step(queue));  // nothing to paint: the next job
    // The index counts from zero, so 1 is the second job: the step that found the document gone
    // moved on without painting or saving.
    EXPECT_EQ(queue.currentJob, 1);
    while (runner.Step(queue)) {}
    EXPECT_EQ(host.files, (std::set<std::string>{"/out/b.jpg"}));
}

TEST(BatchRunner, AnInterruptedPaintingAsksWhetherToGoOn) {
    RecordingHost host;
    host.paintResult = 0;
    host.resume = true;  // Yes: the document is saved as it is and the batch goes on
    BatchRunner runner(host);
    BatchQueue queue = Queue({"/in/a.jpg", "/in/b.jpg"});
    RunAll(runner, queue);
    EXPECT_EQ(host.files, (std::set<std::string>{"/out/a.jpg", "/out/b.jpg"}));

    RecordingHost stopping;
    stopping.paintResult = 0;
    stopping.resume = false;  // No: the batch ends at once
    BatchRunner stopped(stopping);
    // A fresh queue is needed, since the first run has already used up the old one.
    queue = Queue({"/in/a.jpg", "/in/b.jpg"});
    // One step opens and the second paints, asks and ends the batch; no save step follows, and
    // b.jpg is not opened.
    EXPECT_EQ(RunAll(stopped, queue), 2);
    EXPECT_EQ(stopping.log, (std::vector<std::string>{"busy icon", "open 1", "paint 1 with P0 1/2 0", "ask",
                                                      "clear status", "normal icon", "tile"}));
    EXPECT_EQ(queue.running, 0);
    EXPECT_FALSE(stopped.Step(queue));
}

TEST(BatchRunner, AFailedSaveKeepsTheDocumentOpenUnderItsPath) {
    RecordingHost host;
    host.readOnly = {"/out"};
    BatchRunner runner(host);
    BatchQueue queue = Queue({"/in/a.jpg"});
    queue.closeAfterSaving = 1;
    RunAll(runner, queue);
    // Were the document closed, the lookup would create an empty path and the comparison would
    // fail, so this also checks that a failed save prevents the close.
    EXPECT_EQ(host.open[1], "/in/a.jpg");
    EXPECT_TRUE(host.files.empty());
}

TEST(BatchRunner, NamesThatCannotBeSavedSkipOnlyTheSave) {
    RecordingHost host;
    host.files.insert("/out/a.jpg");
    // With a.jpg itself this takes 256 names, up to a_Dup255.jpg, after which the runner gives up
    // looking for a free one.
    for (int n = 1; n <= 255; ++n) host.files.insert("/out/a_Dup" + std::to_string(n) + ".jpg");
    BatchRunner runner(host);
    BatchQueue queue = Queue({"/in/a.jpg", "/in/noextension", "/in/b.jpg"});
    RunAll(runner, queue);
    EXPECT_EQ(host.open.size(), 3u);
    EXPECT_TRUE(host.files.count("/out/b.jpg"));
    // The 256 names from the start plus b.jpg: neither a.jpg nor the input without an extension
    // added a file, yet both were opened and stay open.
    EXPECT_EQ(host.files.size(), 257u);
}

TEST(BatchRunner, ABackgroundBatchStartsMinimisedAndTilesOnceAfterRestore) {
    RecordingHost host;
    BatchRunner runner(host);
    BatchQueue queue = Queue({"/in/a.jpg", "/in/b.jpg"});
    queue.runInBackground = 1;
    runner.Start(queue);
    EXPECT_EQ(host.log, (std::vector<std::string>{"busy icon", "minimize"}));
    // Restored before any job ended: no tiling yet.
    EXPECT_FALSE(BatchRunner::TileAfterRestore(queue));
    while (runner.Step(queue)) {}
    // A background batch leaves the tiling to the restore, so its log has no "tile" at its end.
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "tile"), 0);
    EXPECT_TRUE(BatchRunner::TileAfterRestore(queue));
    // The first call after the batch uses up the pending tiling, which is kept in the queue; a
    // second restore must not rearrange the windows again.
    EXPECT_FALSE(BatchRunner::TileAfterRestore(queue));
}

TEST(BatchRunner, AnEmptyQueueDoesNotStart) {
    RecordingHost host;
    BatchRunner runner(host);
    BatchQueue queue;
    runner.Start(queue);
    EXPECT_EQ(queue.running, 0);
    EXPECT_FALSE(runner.Step(queue));
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(BatchJobTitle(1, 5, "b.jpg"), "2/5");
}

}  // namespace
}  // namespace canvora::launcher
