/*
 * Carries the filter's settings between FilterParams and the editor's keyed descriptor. Reading
 * takes the keys in whatever order they come and stores those it knows; writing puts them all into
 * a new descriptor. Both first check the suites, and both dispose the old descriptor handle, so
 * the record does not keep a pointer to it.
 */
#include "host/filter/filter_descriptor.h"

#include <algorithm>
#include <string>

namespace canvora::host::filter {

namespace {

// Where an integer key goes in the parameters; none for the text key.
std::int32_t* IntegerField(FilterParams& params, FourCharCode key) {
    if (key == kKeyPainter) return &params.painter;
    if (key == kKeySkill) return &params.skill;
    if (key == kKeyOutputSize) return &params.outputSize;
    for (int i = 0; i < 6; ++i)
        if (key == kKeyLevels[i]) return &params.levels[i];
    if (key == kKeyMaterial) return &params.material;
    if (key == kKeyImageId) return &params.imageId;
    return nullptr;
}

}  // namespace

bool DescriptorsUsable(const FilterRecord& record) {
    const DescriptorParameters* d = record.descriptorParameters;
    if (!d || d->descriptorParametersVersion != 0) return false;
    const WriteDescriptorProcs* w = d->writeDescriptorProcs;
    const ReadDescriptorProcs* r = d->readDescriptorProcs;
    // The version and count are tested before the procs, so a shorter suite is not read past its
    // end. The write procs themselves are tested in WriteFilterDescriptor.
    return w && w->version == 0 && w->numProcs > 15 && r && r->version == 0 && r->numProcs > 17 &&
           r->openReadDescriptorProc && r->closeReadDescriptorProc && r->getKeyProc && r->getIntegerProc &&
           r->getTextProc;
}

DescriptorRead ReadFilterDescriptor(FilterRecord& record, const FilterHandles& handles, FilterParams& params) {
    DescriptorRead read;
    if (!DescriptorsUsable(record)) return read;
    DescriptorParameters& d = *record.descriptorParameters;
    const ReadDescriptorProcs& procs = *d.readDescriptorProcs;
    // If no reader opens, params keeps its settings, but the descriptor is still disposed and
    // showDialog still set below.
    if (ReadDescriptorToken* token = procs.openReadDescriptorProc(d.descriptor, kDescriptorKeys)) {
        FourCharCode key = 0, type = 0;
        std::int32_t flags = 0;
        while (procs.getKeyProc(token, &key, &type, &flags)) {
            if (key == kKeyFocusLoop) {
                FilterHandle text = nullptr;
                if (procs.getTextProc(token, &text) == kFilterNoError && text)
                    SetFocusLoopText(params, handles.Text(text, kFocusLoopRoom));
                handles.Dispose(text);
            } else if (std::int32_t* field = IntegerField(params, key)) {
                std::int32_t value = 0;
                // A value that cannot be read leaves the field as it was. Keys that match no field
                // are passed over.
                if (procs.getIntegerProc(token, &value) == kFilterNoError) {
                    *field = value;
                    // From here params.painter holds an ID, not a catalogue index, and the caller
                    // has to translate it. With ids {7, 12}, index 1 is written as 12 and read
                    // back as 12.
                    if (key == kKeyPainter) read.painterIsId = true;
                }
            }
        }
        const std::int16_t closing = procs.closeReadDescriptorProc(token);
        // Settings read before a closing error stay in params; only the result reports it.
        if (closing != kFilterNoError && closing != kDescriptorKeyNotFound) read.result = closing;
    }
    handles.Dispose(d.descriptor);
    d.descriptor = nullptr;
    params.showDialog = d.playInfo == kPlayDisplay ? 1 : 0;
    return read;
}

void WriteFilterDescriptor(FilterRecord& record, const FilterHandles& handles, const FilterParams& params,
                           const std::vector<int>& ids) {
    if (!DescriptorsUsable(record) || params.painter < 0 || params.painter >= static_cast<int>(ids.size())) return;
    DescriptorParameters& d = *record.descriptorParameters;
    const WriteDescriptorProcs& procs = *d.writeDescriptorProcs;
    // Tested before the writer is opened, so this return leaves no token open and the old
    // descriptor in place.
    if (!procs.openWriteDescriptorProc || !procs.closeWriteDescriptorProc || !procs.putIntegerProc ||
        !procs.putTextProc)
        return;
    WriteDescriptorToken* token = procs.openWriteDescriptorProc();
    if (!token) return;
    procs.putIntegerProc(token, kKeyPainter, ids[static_cast<std::size_t>(params.painter)]);
    procs.putIntegerProc(token, kKeySkill, params.skill);
    procs.putIntegerProc(token, kKeyOutputSize, params.outputSize);
    for (int i = 0; i < 6; ++i) procs.putIntegerProc(token, kKeyLevels[i], params.levels[i]);
    procs.putIntegerProc(token, kKeyMaterial, params.material);
    procs.putIntegerProc(token, kKeyImageId, params.imageId);
    // If no text handle can be made, the focus key is left out and the other settings are still
    // recorded.
    if (FilterHandle text = handles.NewText(FocusLoopText(params), kFocusLoopRoom)) {
        procs.putTextProc(token, kKeyFocusLoop, text);
        handles.Dispose(text);
    }
    handles.Dispose(d.descriptor);
    // Cleared at once, so the record does not point to the disposed handle while the editor's
    // close proc runs.
    d.descriptor = nullptr;
    FilterHandle written = nullptr;
    procs.closeWriteDescriptorProc(token, &written);
    d.descriptor = written;
    d.recordInfo = kRecordOptional;
}

}  // namespace canvora::host::filter
