// The job dialog's texts: what blocks a batch, what the space and memory
// lines say, and the schedule.
#include <gtest/gtest.h>

#include "launcher/core/batch_job_texts.h"

namespace canvora::launcher {
namespace {

// Feeds hand-made queues to ComposeBatchJobTexts and reads what comes back: a blocked flag, a
// summary, guidance and a schedule. TwoJobs gives a queue that may run and Facts gives stubs for
// painter names and file existence, so nothing touches the disk or a painter registry. Each test
// changes a few fields and composes again; a blocked batch is compared by its whole summary, while
// longer texts are searched for phrases with Has.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Two jobs with different painters, only the second with an adjust file, so both forms of a
// schedule line occur. The totals are set by hand to match the jobs: 1000 + 2000 in, 500 + 500
// out.
BatchQueue TwoJobs() {
    BatchQueue queue;
    queue.jobs = {{"/in/a.jpg", "", 0, 1000, 500}, {"/in/b.jpg", "/adj/x.kao", 1, 2000, 500}};
    queue.totalInputBytes = 3000;
    queue.totalOutputBytes = 1000;
    queue.freeDiskBytes = 1000000;
    queue.outputFolder = "/out";
    return queue;
}

// Every file exists by default; a test that needs a missing one replaces fileExists.
BatchJobFacts Facts() {
    BatchJobFacts facts;
    facts.painterName = [](int painter) { return painter == 0 ? std::string("Sommi") : std::string("Brille"); };
    facts.fileExists = [](const std::string&) { return true; };
    return facts;
}

TEST(BatchJobTexts, AnEmptyQueueOrMissingFilesBlock) {
    const BatchJobTexts empty = ComposeBatchJobTexts(BatchQueue{}, Facts());
    EXPECT_TRUE(empty.blocked);
    EXPECT_EQ(empty.summary, "* No files have been selected.\n");
    EXPECT_EQ(empty.guidance, "Unable to proceed. Please adjust settings.");
    EXPECT_TRUE(empty.schedule.empty());

    BatchJobFacts facts = Facts();
    // One missing input is enough to block the whole batch, and only that file is named.
    facts.fileExists = [](const std::string& path) { return path != "/in/b.jpg"; };
    const BatchJobTexts missing = ComposeBatchJobTexts(TwoJobs(), facts);
    EXPECT_TRUE(missing.blocked);
    EXPECT_EQ(missing.summary, "* /in/b.jpg does not exist.\n");
}

TEST(BatchJobTexts, OutputSpaceMustExceedTheEstimate) {
    BatchQueue queue = TwoJobs();
    queue.saveOutput = 1;
    queue.freeDiskBytes = 1000;  // the estimate is 1000: equal is not enough
    BatchJobTexts texts = ComposeBatchJobTexts(queue, Facts());
    EXPECT_TRUE(texts.blocked);
    EXPECT_EQ(texts.summary,
              "* There is insufficient disk space for the output folder.\nRequired space: 1K bytes\n"
              "Available space: 1K bytes\n\n");

    // Two limits apply: the estimate itself blocks, and the estimate with a fifth added, 1000 +
    // 200, only warns.
    queue.freeDiskBytes = 1100;  // runs, but 1200 > 1100 warns
    texts = ComposeBatchJobTexts(queue, Facts());
    EXPECT_FALSE(texts.blocked);
    EXPECT_TRUE(Has(texts.guidance, "* Saving file(s) may not be possible due to insufficient disk space."));
    EXPECT_TRUE(Has(texts.guidance, "is 1.1K bytes."));

    // Above 1200 the warning goes away.
    queue.freeDiskBytes = 1300;
    EXPECT_FALSE(Has(ComposeBatchJobTexts(queue, Facts()).guidance, "may not be possible"));

    // Zero free bytes is reported as a folder that is not ready, not as too little space.
    queue.freeDiskBytes = 0;
    EXPECT_EQ(ComposeBatchJobTexts(queue, Facts()).summary, "* The output folder is not ready.\n");
    // The free space is still 0 here, so this also shows that a missing folder name is reported
    // ahead of the space check.
    queue.outputFolder.clear();
    EXPECT_EQ(ComposeBatchJobTexts(queue, Facts()).summary, "* You have not picked an output folder.\n");
}

TEST(BatchJobTexts, WithoutSavingOnlyOpenFilesAreSpokenOf) {
    BatchQueue queue = TwoJobs();
    queue.closeAfterSaving = 1;  // without Save Output nothing closes
    queue.totalInputBytes = 200000000;
    const BatchJobTexts texts = ComposeBatchJobTexts(queue, Facts());
    EXPECT_FALSE(texts.blocked);
    EXPECT_TRUE(Has(texts.summary, "A total of 2 files, totaling 200M bytes, will be processed."));
    EXPECT_TRUE(Has(texts.summary, "Ultimately 2 files will be open."));
    // The memory estimate is three times the input: 3 x 200M.
    EXPECT_TRUE(Has(texts.guidance, "approximately 600M bytes."));
    EXPECT_FALSE(Has(texts.summary, "saved"));
    EXPECT_FALSE(Has(texts.guidance, "Close Files after Saving"));
    // With saving off, the guidance must not mention the output drive, whatever the queue's disk
    // figures hold.
    EXPECT_FALSE(Has(texts.guidance, "drive chosen for saving"));

    queue.saveOutput = 1;
    queue.closeAfterSaving = 0;
    // Ample space keeps the disk warnings out, so the guidance turns on the open files alone.
    queue.freeDiskBytes = 1LL << 40;
    // The advice needs a large input, saving on and closing off; turning closing on also removes
    // the count of files left open.
    EXPECT_TRUE(Has(ComposeBatchJobTexts(queue, Facts()).guidance, "advisable to check Close Files after Saving"));
    queue.closeAfterSaving = 1;
    const BatchJobTexts closing = ComposeBatchJobTexts(queue, Facts());
    EXPECT_TRUE(Has(closing.summary, "Each file will be closed after saving."));
    EXPECT_FALSE(Has(closing.summary, "will be open"));
}

TEST(BatchJobTexts, FormatsNameTheirQualityAndAnUnknownOneBlocks) {
    BatchQueue queue = TwoJobs();
    queue.saveOutput = 1;
    BatchJobFacts facts = Facts();
    facts.jpegQuality = 70;
    queue.outputFormat = kFormatJpeg;
    EXPECT_TRUE(Has(ComposeBatchJobTexts(queue, facts).summary,
                    "saved in the /out folder in the JPEG format with a quality setting of 70."));
    queue.outputFormat = kFormatSame;
    // Keeping the source format still names the quality, since the inputs are JPEG files and are
    // written as JPEG again.
    EXPECT_TRUE(Has(ComposeBatchJobTexts(queue, facts).summary, "at a quality setting of 70."));
    queue.outputFormat = kFormatPng;
    EXPECT_TRUE(Has(ComposeBatchJobTexts(queue, facts).summary, "in the PING format."));
    // No format has this number: the batch is blocked and the summary leaves out the format
    // sentence instead of naming a wrong one.
    queue.outputFormat = 9;
    const BatchJobTexts unknown = ComposeBatchJobTexts(queue, facts);
    EXPECT_TRUE(unknown.blocked);
    EXPECT_FALSE(Has(unknown.summary, "format"));
}

TEST(BatchJobTexts, ScheduleListsEveryJobWithoutCutting) {
    BatchQueue queue = TwoJobs();
    queue.runInBackground = 1;
    queue.alertOnCompletion = 1;
    BatchJobTexts texts = ComposeBatchJobTexts(queue, Facts());
    // Jobs are numbered from 1, and the adjust file follows in parentheses only where a job has
    // one.
    EXPECT_EQ(texts.schedule, "1. /in/a.jpg / Sommi\n2. /in/b.jpg / Brille(/adj/x.kao)\n");
    EXPECT_TRUE(Has(texts.summary, "reduced to an icon"));
    EXPECT_TRUE(Has(texts.summary, "An audible alert"));
    // The hint about the Cancel button is left out when the batch runs in the background.
    EXPECT_FALSE(Has(texts.guidance, "click the Cancel button"));

    // 512 jobs with long paths pass far beyond 64000 bytes, every line whole.
    const std::string longPath = "/in/" + std::string(250, 'p') + ".jpg";
    // Each line has 267 characters besides its number, so 512 of them come to about 139000. A
    // fixed buffer would lose the end, which is why the last line is compared whole.
    queue.jobs.assign(kBatchMaxJobs, BatchJob{longPath, "", 0, 10, 10});
    texts = ComposeBatchJobTexts(queue, Facts());
    EXPECT_GT(texts.schedule.size(), 64000u);
    EXPECT_TRUE(texts.schedule.ends_with("512. " + longPath + " / Sommi\n"));
    // A queue filled to kBatchMaxJobs adds this note, because further jobs may have been left out.
    EXPECT_TRUE(Has(texts.guidance, "* The maximum number of output files has been reached."));
}

}  // namespace
}  // namespace canvora::launcher
