// The binding to Imgio.dl: round trips through the real library, the request
// it passes (seen by a stand-in library), and missing or broken libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/debug_message.h"
#include "imgio/imgio_lib.h"
#include "imgio/binding_tests/imgio_spy_record.h"
#include "imgio/tests/imgio_test_support.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"
#include "imaging/testing/test_pictures.h"

using namespace canvora::imgio;

using namespace imgio_test;
using canvora::imaging::testing::CreatePicture;

namespace {
// The real library ships in the program folder; the stand-ins live in the test folder.
std::string LibraryFolder() { return CANVORA_PROGRAM_DIR; }
std::string StandInFolder(const char* name) { return canvora::platform::JoinPath(canvora::platform::ProgramFolder(), name); }

// Picks the texts of the "Debug" boxes in the order they appeared. Tests compare the complete
// list, so an extra or missing box fails them.
std::vector<std::string> DebugTexts(const canvora::platform::MessageRecorder& recorder) {
    std::vector<std::string> texts;
    for (const auto& box : recorder.Messages())
        if (box.caption == "Debug") texts.push_back(box.text);
    return texts;
}

class ImgioBinding : public testing::Test {
protected:
    // The recorder can see a debug box only if debug messages are switched on, so each test starts
    // by enabling them.
    void SetUp() override { canvora::support::SetDebugMessages(true); }
    canvora::platform::MessageRecorder recorder_;
    TempFolder folder_;
};

// --- Round trips through the real library -----------------------------------------

struct RoundTrip {
    const char* extension;
    int bits;
    bool grey;
    int readBits;  // what the file reads back as
    // Decides both the pattern written and the comparison: exact formats must give back the same
    // colours, the others only a mean difference below 2.
    bool exact;
};
void PrintTo(const RoundTrip& r, std::ostream* out) {
    *out << r.extension << r.bits << (r.grey ? "grey" : "");
}

// Depths change on the way: 32-bit pictures read back as 24-bit, and 1-bit and 4-bit ones as
// 8-bit. JPEG has no palette, so a coloured 8-bit picture returns as 24-bit while a grey one stays
// 8-bit.
const RoundTrip kRoundTrips[] = {
    {"bmp", 24, false, 24, true}, {"bmp", 8, false, 8, true},  {"bmp", 8, true, 8, true},
    {"bmp", 32, false, 24, true}, {"bmp", 4, false, 8, true},  {"bmp", 1, false, 8, true},
    {"png", 24, false, 24, true}, {"png", 8, false, 8, true},  {"png", 8, true, 8, true},
    {"png", 32, false, 24, true}, {"png", 4, false, 8, true},  {"png", 1, false, 8, true},
    {"tif", 24, false, 24, true}, {"tif", 8, false, 8, true},  {"tif", 8, true, 8, true},
    {"tif", 32, false, 24, true}, {"tif", 4, false, 8, true},  {"tif", 1, false, 8, true},
    {"jpg", 24, false, 24, false}, {"jpg", 8, true, 8, false}, {"jpg", 8, false, 24, false},
};

class BindingRoundTrip : public ImgioBinding, public testing::WithParamInterface<RoundTrip> {};

TEST_P(BindingRoundTrip, ReadsBackWhatWasWritten) {
    const RoundTrip& r = GetParam();
    const std::string path = folder_.Path(std::string("picture.") + r.extension);
    Image source;
    // Lossy formats get the smooth pattern, since sharp detail would push the error above the
    // limit checked below.
    MakePicture(source, 23, 11, r.bits, r.exact ? Pattern::Busy : Pattern::Smooth, r.grey);
    ASSERT_EQ(ImgioWriteImage(LibraryFolder(), path.c_str(), &source, nullptr, nullptr, 0, 95), 1);

    // Starting at -1 shows that the call really wrote each value.
    int width = -1, height = -1, bits = -1;
    ASSERT_EQ(ImgioGetInfo(LibraryFolder(), path.c_str(), &width, &height, &bits), 1);
    EXPECT_EQ(width, 23);
    EXPECT_EQ(height, 11);
    EXPECT_EQ(bits, r.readBits);

    Image back;
    ASSERT_EQ(ImgioReadImage(LibraryFolder(), path.c_str(), &back, nullptr, nullptr, 0), 1);
    EXPECT_EQ(back.bitsPerPixel, r.readBits);
    if (r.exact) {
        EXPECT_EQ(MeanDifference(source, back), 0.0);
        // SamePicture also compares the form of the pixels, so it applies just where the depth
        // survived. For the others, such as 4-bit read as 8-bit, equal colours are enough.
        if (r.bits == r.readBits) {
            EXPECT_TRUE(SamePicture(source, back));
        }
    } else {
        EXPECT_LT(MeanDifference(source, back), 2.0);
    }
    EXPECT_TRUE(DebugTexts(recorder_).empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, BindingRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) {
                             std::ostringstream name;
                             // Uses the printed form as the test name, for example "bmp8grey". The
                             // three parts together make each row of the table unique, which gtest
                             // requires of names.
                             PrintTo(info.param, &name);
                             return name.str();
                         });

class PaletteFile : public ImgioBinding, public testing::WithParamInterface<const char*> {};

// The last argument of ImgioReadImage decides: with 0 an 8-bit file stays 8-bit with its palette,
// with 1 the same file is expanded to 24 bits.
TEST_P(PaletteFile, KeepsItsPaletteOrExpandsToTwentyFourBits) {
    const std::string path = folder_.Path(std::string("palette.") + GetParam());
    Image source;
    MakePicture(source, 17, 9, 8, Pattern::Busy);
    ASSERT_EQ(ImgioWriteImage(LibraryFolder(), path.c_str(), &source, nullptr, nullptr, 0, 0), 1);

    Image kept;
    ASSERT_EQ(ImgioReadImage(LibraryFolder(), path.c_str(), &kept, nullptr, nullptr, 0), 1);
    EXPECT_EQ(kept.bitsPerPixel, 8);
    EXPECT_TRUE(SamePicture(source, kept)) << "indices and palette are the file's";

    Image expanded;
    ASSERT_EQ(ImgioReadImage(LibraryFolder(), path.c_str(), &expanded, nullptr, nullptr, 1), 1);
    EXPECT_EQ(expanded.bitsPerPixel, 24);
    EXPECT_EQ(MeanDifference(source, expanded), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, PaletteFile, testing::Values("bmp", "png", "tif"));

struct AlphaCase {
    const char* extension;
    bool keepsAlpha;
};
void PrintTo(const AlphaCase& c, std::ostream* out) { *out << c.extension; }

class AlphaPlane : public ImgioBinding, public testing::WithParamInterface<AlphaCase> {};

// Writes one picture with an alpha plane in four formats. The "with Alpha" box appears for all
// four, even where the format then drops the plane; reading must still deliver a plane of the
// picture's size.
TEST_P(AlphaPlane, TravelsWhereTheFormatHoldsItAndIsOpaqueElsewhere) {
    const std::string path = folder_.Path(std::string("alpha.") + GetParam().extension);
    Image source, alpha;
    MakePicture(source, 12, 5, 24, Pattern::Smooth);
    MakeAlpha(alpha, 12, 5);
    ASSERT_EQ(ImgioWriteImage(LibraryFolder(), path.c_str(), &source, &alpha, nullptr, 0, 0), 1);
    EXPECT_EQ(DebugTexts(recorder_), std::vector<std::string>{"with Alpha"});

    Image back, backAlpha;
    // The target starts with another size, so finding 12 x 5 pixels afterwards proves that the
    // read created it anew.
    CreatePicture(backAlpha, 3, 3, 8);
    ASSERT_EQ(ImgioReadImage(LibraryFolder(), path.c_str(), &back, &backAlpha, nullptr, 0), 1);
    ASSERT_EQ(backAlpha.width, 12);
    ASSERT_EQ(backAlpha.bitsPerPixel, 8);
    if (GetParam().keepsAlpha) {
        EXPECT_TRUE(SamePicture(alpha, backAlpha));
    } else {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 12; ++x) EXPECT_EQ(backAlpha.GetRow(y)[x], 255) << "a file without alpha is opaque";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, AlphaPlane,
                         testing::Values(AlphaCase{"png", true}, AlphaCase{"tif", true},
                                         AlphaCase{"bmp", false}, AlphaCase{"jpg", false}),
                         [](const auto& info) { return std::string(info.param.extension); });

TEST_F(ImgioBinding, JpegQualityOutOfRangeMeansNinety) {
    Image source;
    MakePicture(source, 40, 30, 24, Pattern::Busy);
    // Writes the same picture under a new name and returns the file's bytes, so two qualities can
    // be compared byte by byte.
    auto write = [&](const std::string& name, int option) {
        const std::string path = folder_.Path(name);
        EXPECT_EQ(ImgioWriteImage(LibraryFolder(), path.c_str(), &source, nullptr, nullptr, 0, option), 1);
        return ReadBytes(path);
    };
    const auto ninety = write("q90.jpg", 90);
    EXPECT_EQ(write("q0.jpg", 0), ninety);
    EXPECT_EQ(write("q101.jpg", 101), ninety);
    EXPECT_EQ(write("qneg.jpg", -4), ninety);
    // The bounds are tested from outside; this pair shows that values inside the range do take
    // effect, as lower quality gives a smaller file.
    EXPECT_LT(write("q20.jpg", 20).size(), write("q98.jpg", 98).size());
}

// The callback receives nothing but the percentage, so its reports have to be collected in a
// global. Clear it before each operation.
std::vector<int> gReports;
int RecordProgress(int percent) {
    gReports.push_back(percent);
    return 0;
}

TEST_F(ImgioBinding, ProgressRisesToOneHundred) {
    const std::string path = folder_.Path("progress.png");
    Image source;
    MakePicture(source, 30, 200, 24, Pattern::Busy);
    // The first pass writes the file and the second reads it back, so the order of passes matters.
    for (int pass = 0; pass < 2; ++pass) {
        gReports.clear();
        Image back;
        const int done = pass == 0
                             ? ImgioWriteImage(LibraryFolder(), path.c_str(), &source, nullptr, RecordProgress, 0, 0)
                             : ImgioReadImage(LibraryFolder(), path.c_str(), &back, nullptr, RecordProgress, 0);
        ASSERT_EQ(done, 1);
        // A picture of 200 rows must report at least ten times, which rules out a library that
        // only announces the end.
        ASSERT_GE(gReports.size(), 10u);
        // Sorted allows repeated values, so the same percentage may be reported twice but never a
        // smaller one after a larger.
        EXPECT_TRUE(std::is_sorted(gReports.begin(), gReports.end()));
        EXPECT_EQ(gReports.back(), 100);
    }
}

// --- Failures -----------------------------------------------------------------------

TEST_F(ImgioBinding, FailedReadLeavesTheTargetsEmpty) {
    const std::string path = folder_.Path("cut.png");
    Image source;
    MakePicture(source, 30, 20, 24, Pattern::Busy);
    ASSERT_EQ(ImgioWriteImage(LibraryFolder(), path.c_str(), &source, nullptr, nullptr, 0, 0), 1);
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    bytes[bytes.size() * 2 / 3] ^= 0x5A;  // the header survives, the rows do not
    WriteBytes(path, bytes);

    Image target, alpha;
    MakePicture(target, 5, 5, 24, Pattern::Busy);
    MakeAlpha(alpha, 5, 5);
    // The header can be read, so the targets are re-created at the file's size before the rows
    // fail. The old 5 x 5 pictures are gone by then, and both targets end up empty rather than
    // half filled.
    EXPECT_EQ(ImgioReadImage(LibraryFolder(), path.c_str(), &target, &alpha, nullptr, 0), 0);
    EXPECT_EQ(target.valid, 0);
    EXPECT_EQ(target.width, 0);
    EXPECT_EQ(alpha.valid, 0);

    // A file that cannot be read at all leaves the target as it was.
    MakePicture(target, 5, 5, 24, Pattern::Busy);
    // Here the operation stops before the target is re-created, so the old picture is still there.
    EXPECT_EQ(ImgioReadImage(LibraryFolder(), folder_.Path("none.png").c_str(), &target, nullptr, nullptr, 0), 0);
    EXPECT_EQ(target.valid, 1);
    EXPECT_EQ(target.width, 5);

    int width = -1, height = -1, bits = -1;
    EXPECT_EQ(ImgioGetInfo(LibraryFolder(), path.c_str(), &width, &height, &bits), 1) << "its header is whole";
    // The variables hold the cut file's size from the call above; a failing call has to overwrite
    // them with zeros.
    EXPECT_EQ(ImgioGetInfo(LibraryFolder(), folder_.Path("none.png").c_str(), &width, &height, &bits), 0);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(bits, 0);
    EXPECT_TRUE(DebugTexts(recorder_).empty()) << "read failures are the caller's to report";
}

TEST_F(ImgioBinding, FailedWriteSaysErrorAndKeepsTheFile) {
    const std::string path = folder_.Path("keep.png");
    // Three recognisable bytes stand in for an existing file, so truncating it before the picture
    // is accepted would be noticed.
    WriteBytes(path, {'o', 'l', 'd'});
    Image sixteen;
    // A 16-bit picture is what makes the write fail; the folder and path are usable.
    CreatePicture(sixteen, 4, 4, 16);
    EXPECT_EQ(ImgioWriteImage(LibraryFolder(), path.c_str(), &sixteen, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(DebugTexts(recorder_), std::vector<std::string>{"error"});
    EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

struct Reduction {
    const char* extension;
    int colours;
};
void PrintTo(const Reduction& r, std::ostream* out) { *out << r.extension << r.colours; }

class PaletteWrite : public ImgioBinding, public testing::WithParamInterface<Reduction> {};

// A 24-bit picture written with a colour count is an 8-bit file with the
// quantiser's palette: it reads back as those indices and colours.
TEST_P(PaletteWrite, WritesAnEightBitFileWithThePaletteAndReadsItBack) {
    const auto [extension, colours] = GetParam();
    const std::string path = folder_.Path(std::string("reduced.") + extension);
    Image source;
    MakePicture(source, 40, 30, 24, Pattern::Smooth);
    ASSERT_EQ(ImgioWriteImage(LibraryFolder(), path.c_str(), &source, nullptr, nullptr, colours, 0), 1);
    EXPECT_TRUE(DebugTexts(recorder_).empty());

    // What the binding handed over, from a second binding on the same picture.
    ImgioLib lib(LibraryFolder(), &source, nullptr);
    // Runs the reduction again outside the write. This works as a reference because the same
    // picture and colour count must give the same palette and indices.
    ASSERT_EQ(lib.Quantize(colours), 1);
    // Refers to an image inside lib, so lib has to live until the comparison is done.
    const Image& written = lib.WorkImage();

    Image kept;
    ASSERT_EQ(ImgioReadImage(LibraryFolder(), path.c_str(), &kept, nullptr, nullptr, 0), 1);
    ASSERT_EQ(kept.bitsPerPixel, 8);
    std::set<int> used;
    for (int y = 0; y < kept.height; ++y)
        for (int x = 0; x < kept.width; ++x) {
            EXPECT_EQ(ColourAt(kept, x, y), ColourAt(written, x, y)) << x << "," << y;
            // Collects the indices in use: a picture reduced to 16 colours may be stored with 8
            // bits per pixel but must use at most 16 different values.
            used.insert(kept.GetRow(y)[x]);
        }
    EXPECT_LE(static_cast<int>(used.size()), colours);

    Image expanded;
    ASSERT_EQ(ImgioReadImage(LibraryFolder(), path.c_str(), &expanded, nullptr, nullptr, 1), 1);
    EXPECT_EQ(expanded.bitsPerPixel, 24);
    // Fewer colours mean a coarser match: a mean error below 6 is expected for 256 colours, below
    // 24 for 16.
    EXPECT_LT(MeanDifference(source, expanded), colours >= 256 ? 6.0 : 24.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, PaletteWrite,
                         testing::Values(Reduction{"png", 256}, Reduction{"bmp", 256}, Reduction{"tif", 256},
                                         Reduction{"png", 16}, Reduction{"bmp", 16}, Reduction{"tif", 16}),
                         [](const testing::TestParamInfo<Reduction>& info) {
                             // Joins format and count, for example "png256" and "png16"; the
                             // format alone would give two tests the same name.
                             return std::string(info.param.extension) + std::to_string(info.param.colours);
                         });

TEST_F(ImgioBinding, PalettePicturesAreReducedFromTheirColours) {
    const std::string path = folder_.Path("from8.png");
    Image source;
    MakePicture(source, 12, 9, 8, Pattern::Busy);
    // The source is already 8-bit, but a colour count of 64 still forces a reduction, which has to
    // start from the palette's colours and not from the index values.
    ASSERT_EQ(ImgioWriteImage(LibraryFolder(), path.c_str(), &source, nullptr, nullptr, 64, 0), 1);
    Image back;
    ASSERT_EQ(ImgioReadImage(LibraryFolder(), path.c_str(), &back, nullptr, nullptr, 1), 1);
    EXPECT_LT(MeanDifference(source, back), 40.0);

    Image empty;
    // A picture without pixels cannot be reduced. The write stops before the file is created, and
    // its box is the single one of this test, so the first write was silent.
    EXPECT_EQ(ImgioWriteImage(LibraryFolder(), folder_.Path("no.png").c_str(), &empty, nullptr, nullptr, 16, 0),
              0);
    EXPECT_EQ(DebugTexts(recorder_), std::vector<std::string>{"error"});
    EXPECT_FALSE(std::filesystem::exists(folder_.Path("no.png")));
}

TEST_F(ImgioBinding, MissingLibraryIsNamedAndNothingIsDone) {
    const std::string nowhere = folder_.Path("nowhere");
    Image target;
    MakePicture(target, 5, 5, 24, Pattern::Busy);
    int width = -1, height = -1, bits = -1;
    // Each of the four entry points is called once with a folder that does not exist. Each gives
    // its failure result and shows one box, hence the four equal texts below.
    EXPECT_EQ(ImgioGetType(nowhere, "a.png"), 0);
    EXPECT_EQ(ImgioGetInfo(nowhere, "a.png", &width, &height, &bits), 0);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(ImgioReadImage(nowhere, "a.png", &target, nullptr, nullptr, 0), 0);
    EXPECT_EQ(target.width, 5) << "the target is not touched";
    EXPECT_EQ(ImgioWriteImage(nowhere, folder_.Path("a.png").c_str(), &target, nullptr, nullptr, 0, 0), 0);
    const std::string box = "Error: " + nowhere + "/Imgio.dl is not found.";
    EXPECT_EQ(DebugTexts(recorder_), std::vector<std::string>(4, box));
    EXPECT_TRUE(folder_.Entries().empty());
}

TEST_F(ImgioBinding, LibraryWithoutItsFunctionsIsAMalfunction) {
    const std::string broken = StandInFolder("imgio_broken");
    Image target;
    EXPECT_EQ(ImgioGetType(broken, "a.png"), 0) << "not even the function that exists is called";
    EXPECT_EQ(ImgioReadImage(broken, "a.png", &target, nullptr, nullptr, 0), 0);
    EXPECT_EQ(DebugTexts(recorder_), std::vector<std::string>(2, "Error: Imgio.dll malfunction."));
}

TEST_F(ImgioBinding, TypeComesFromTheLibrary) {
    // The capital letters in the name must not matter to the library.
    EXPECT_GT(ImgioGetType(LibraryFolder(), "photo.JPG"), 0);
    EXPECT_GT(ImgioGetType(LibraryFolder(), "scan.tiff"), 0);
    EXPECT_EQ(ImgioGetType(LibraryFolder(), "movie.gif"), 0);
    EXPECT_EQ(ImgioGetType(StandInFolder("imgio_spy"), "x"), 7);
}

// The library is mapped into the process only while an operation runs.
bool LibraryMapped(const std::string& path) {
    // Linux lists the files mapped into the process here, so a library still loaded appears with
    // its path.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(path) != std::string::npos) return true;
    return false;
}

TEST_F(ImgioBinding, LibraryIsUnloadedAfterEveryOperation) {
    const std::string path = folder_.Path("p.bmp");
    Image source;
    MakePicture(source, 4, 4, 24, Pattern::Busy);
    ASSERT_EQ(ImgioWriteImage(LibraryFolder(), path.c_str(), &source, nullptr, nullptr, 0, 0), 1);
    EXPECT_FALSE(LibraryMapped(canvora::platform::JoinPath(LibraryFolder(), "Imgio.dl")));
    // The read goes into the picture that was just written from, which also shows that a filled
    // image is accepted as a target.
    ASSERT_EQ(ImgioReadImage(LibraryFolder(), path.c_str(), &source, nullptr, nullptr, 0), 1);
    EXPECT_FALSE(LibraryMapped(canvora::platform::JoinPath(LibraryFolder(), "Imgio.dl")));
}

// --- The request as the library sees it -----------------------------------------------

class SpiedBinding : public ImgioBinding {
protected:
    void SetUp() override {
        ImgioBinding::SetUp();
        // Held open here so the stand-in keeps its record between operations.
        ASSERT_TRUE(spy_.Open(canvora::platform::JoinPath(Folder(), "Imgio.dl"))) << spy_.Error();
        // The record lives inside the loaded library, so the pointer is valid while spy_ holds the
        // library open. It is cleared for each test, as an earlier one may have left values in it.
        record_ = spy_.Function<ImgioSpyRecordFunction>("ImgioSpyRecordOf")();
        *record_ = ImgioSpyRecord{};
    }
    // The same folder is used for spy_ and for the calls under test. Both must load the same file,
    // or the record would belong to another copy of the library.
    static std::string Folder() { return StandInFolder("imgio_spy"); }
    canvora::platform::LoadedModule spy_;
    ImgioSpyRecord* record_ = nullptr;
};

bool AllZero(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    return std::all_of(p, p + bytes, [](std::uint8_t b) { return b == 0; });
}

TEST_F(SpiedBinding, ReadingFillsOnlyTheDescriptorsAndTheCallback) {
    Image target, alpha;
    ASSERT_EQ(ImgioReadImage(Folder(), "any.png", &target, &alpha, RecordProgress, 0), 1);
    const ImgioRequest& info = record_->atInfo;
    EXPECT_NE(info.image, nullptr);
    EXPECT_NE(info.alpha, nullptr);
    EXPECT_EQ(info.progress, &RecordProgress);
    EXPECT_EQ(info.paletteFlag, 0);
    EXPECT_EQ(info.writeFlag, 0);
    EXPECT_EQ(info.alphaTableFlag, 0);
    EXPECT_EQ(info.option, 0);
    EXPECT_TRUE(AllZero(info.palette, sizeof info.palette));
    EXPECT_TRUE(AllZero(info.alphaTable, sizeof info.alphaTable));
    // The target has no picture yet when the size is asked for, so its descriptor is empty too.
    EXPECT_EQ(record_->imageAtInfo.width, 0);
    EXPECT_EQ(record_->imageAtInfo.bitsPerPixel, 0);

    // Read sees the images as created from the reported size.
    const ImgioImageDesc& described = record_->imageAtRead;
    // The descriptor points at the target's own pixel store, so the library fills the picture
    // directly without a copy in between.
    EXPECT_EQ(described.store, &target.pixels);
    EXPECT_EQ(described.width, 4);
    EXPECT_EQ(described.height, 3);
    EXPECT_EQ(described.bitsPerPixel, 8);
    EXPECT_EQ(described.rowBytes, 4);
    EXPECT_EQ(described.paletteCount, 256);
    // Header, 256 palette entries of 4 bytes, and three rows of 4 bytes: 40 + 1024 + 12 = 1076.
    EXPECT_EQ(described.dibBytes, 40 + 1024 + 12);
    EXPECT_EQ(alpha.width, 4);
    EXPECT_EQ(alpha.bitsPerPixel, 8);

    // The palette the library returned is the target's.
    EXPECT_EQ(ColourAt(target, 0, 0), 0xFF0700u);
    target.GetRow(0)[0] = 200;
    EXPECT_EQ(ColourAt(target, 0, 0), static_cast<std::uint32_t>(55 << 16 | 7 << 8 | 200));

    Image none;
    ASSERT_EQ(ImgioReadImage(Folder(), "any.png", &none, nullptr, nullptr, 1), 1);
    // Without an alpha image the request carries a null pointer, which tells the library not to
    // deliver a plane.
    EXPECT_EQ(record_->atRead.alpha, nullptr);
    EXPECT_EQ(none.bitsPerPixel, 24) << "expand";
}

TEST_F(SpiedBinding, WritingWithColoursZeroPassesTheImageAsItIs) {
    Image source;
    MakePicture(source, 6, 2, 8, Pattern::Busy);
    // The option goes through unchanged, even for a value such as 77 that has no special meaning
    // to the binding.
    ASSERT_EQ(ImgioWriteImage(Folder(), "out.jpg", &source, nullptr, nullptr, 0, 77), 1);
    const ImgioRequest& request = record_->atWrite;
    EXPECT_EQ(request.paletteFlag, 0);
    EXPECT_EQ(request.writeFlag, 1);
    EXPECT_EQ(request.alphaTableFlag, 0);
    EXPECT_EQ(request.option, 77);
    EXPECT_EQ(request.alpha, nullptr);
    // With a colour count of zero there is no working copy: the library reads the caller's pixels,
    // 8-bit indices and palette included.
    EXPECT_EQ(record_->imageAtWrite.store, &source.pixels);
    EXPECT_EQ(record_->imageAtWrite.bitsPerPixel, 8);
    EXPECT_EQ(record_->imageAtWrite.paletteCount, 256);
    EXPECT_TRUE(DebugTexts(recorder_).empty());

    Image alpha;
    MakeAlpha(alpha, 6, 2);
    ASSERT_EQ(ImgioWriteImage(Folder(), "out.png", &source, &alpha, nullptr, 0, 0), 1);
    EXPECT_NE(record_->atWrite.alpha, nullptr);
    // The plane is handed over by pointer as well, in contrast to the reduced write, where it
    // becomes a table.
    EXPECT_EQ(record_->alphaAtWrite.store, &alpha.pixels);
    EXPECT_EQ(DebugTexts(recorder_), std::vector<std::string>{"with Alpha"});
}

TEST_F(SpiedBinding, WritingWithColoursPassesTheReducedPictureAndItsAlphaTable) {
    // Fully transparent pixels take index 255, half transparent black ones 254.
    Image source, alpha;
    // The left four columns are black and the right four share one colour, so a different index
    // within a half can come only from the alpha plane.
    canvora::imaging::testing::MakePicture(source, 8, 4, 24, [](int x, int, std::uint8_t* p) {
        p[0] = x < 4 ? 0 : 200, p[1] = x < 4 ? 0 : 90, p[2] = x < 4 ? 0 : 30;
    });
    // One pixel, column 6 of row 0, is fully transparent and column 1 is half transparent at 128;
    // the rest is opaque.
    canvora::imaging::testing::MakePicture(alpha, 8, 4, 8, [](int x, int y, std::uint8_t* p) {
        *p = y == 0 && x == 6 ? 0 : (x == 1 ? 128 : 255);
    });
    ImgioLib lib(Folder(), &source, &alpha);
    // Asking for 254 colours keeps the quantiser to indices 0 to 253, which leaves 254 and 255
    // free for the two transparent cases.
    ASSERT_EQ(lib.Write("out.png", 254, 0), 1);
    const ImgioRequest& request = record_->atWrite;
    EXPECT_EQ(request.paletteFlag, 1);
    EXPECT_EQ(request.alphaTableFlag, kImgioAlphaTableValid);
    EXPECT_EQ(request.alpha, nullptr) << "the alpha travels as the per-index table";
    // The table is indexed by pixel value: 255 is invisible, 254 half visible at 128, and ordinary
    // colours such as 0 are opaque.
    EXPECT_EQ(request.alphaTable[255], 0);
    EXPECT_EQ(request.alphaTable[254], 128);
    EXPECT_EQ(request.alphaTable[0], 255);
    EXPECT_EQ(record_->imageAtWrite.bitsPerPixel, 8);
    // The library sees the binding's reduced copy and not the caller's 24-bit picture. The copy
    // stays readable through WorkImage after the write.
    EXPECT_EQ(record_->imageAtWrite.store, &lib.WorkImage().pixels);
    const Image& work = lib.WorkImage();
    EXPECT_EQ(work.GetRow(0)[6], 255);
    for (int y = 0; y < 4; ++y) EXPECT_EQ(work.GetRow(y)[1], 254) << "half transparent black";
    // Column 6 has the same colour in rows 0 and 1, so just the alpha value separates index 255
    // above from an ordinary index here.
    EXPECT_LT(work.GetRow(1)[6], 254) << "an opaque pixel keeps its colour";
    // Palette: 254 black and clear, 255 the colour of the first transparent pixel.
    EXPECT_EQ(std::vector<int>(request.palette[254], request.palette[254] + 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<int>(request.palette[255], request.palette[255] + 4), (std::vector<int>{200, 90, 30, 0}));

    // An alpha image of another size is not read (it would be read past its rows).
    Image small;
    canvora::imaging::testing::MakePicture(small, 2, 2, 8, [](int, int, std::uint8_t* p) { *p = 0; });
    ImgioLib mismatched(Folder(), &source, &small);
    // The small plane is zero throughout, so using it would produce index 255. Indices below 16
    // show that the write went on as if no alpha had been given.
    ASSERT_EQ(mismatched.Write("out.png", 16, 0), 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_LT(mismatched.WorkImage().GetRow(y)[x], 16);

    // 256 colours: no alpha table, the alpha plane is not used.
    ASSERT_EQ(lib.Write("out.png", 256, 0), 1);
    EXPECT_EQ(record_->atWrite.alphaTableFlag, 0);
    // This is the pixel that had index 255 in the first write; now it counts as an ordinary
    // colour.
    EXPECT_LT(lib.WorkImage().GetRow(0)[6], 254);
}

}  // namespace
