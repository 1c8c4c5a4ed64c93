// The host of a document in the tests without windows: it records the
// messages, the busy state, the changes and the closes a document asks for,
// and answers the save question as told.
#pragma once

#include <string>
#include <vector>

#include "launcher/core/image_document.h"

namespace canvora::launcher::testing {

// The last percent Imgio reported through the host's progress report.
inline int lastProgress = -1;
inline int RecordProgress(int percent) {
    lastProgress = percent;
    return 1;
}

class DocumentTestHost : public DocumentHost {
public:
    std::string ProgramFolder() const override { return CANVORA_PROGRAM_DIR; }
    DocumentOptions Options() const override { return options; }
    bool BatchRunning() const override { return batch; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void SetBusy(bool busy, int) override { busyDepth += busy ? 1 : -1; }
    ImgioProgress Progress() const override { return &RecordProgress; }
    void PictureChanged(ImageDocument&) override { ++changes; }
    void CloseInvalid(DocumentId id) override { closed.push_back(id); }
    SaveQuestion AskSaveChanges(const std::string& question) override {
        questions.push_back(question);
        return answer;
    }
    SaveOutcome SaveAs(ImageDocument& document) override {
        ++saveAsRuns;
        if (saveAsPath.empty()) return SaveOutcome::kCancelled;
        return document.Save(saveAsPath) ? SaveOutcome::kSaved : SaveOutcome::kFailed;
    }

    DocumentOptions options;
    bool batch = false;
    std::vector<std::string> messages;
    int busyDepth = 0;
    int changes = 0;
    std::vector<DocumentId> closed;
    std::vector<std::string> questions;
    SaveQuestion answer = SaveQuestion::kCancel;
    std::string saveAsPath;
    int saveAsRuns = 0;
};

}  // namespace canvora::launcher::testing
