// The Material phase: lays the chosen material's texture over the picture
// (section "Material", Base slider), or over one region of it for the brush
// painters' masked material. Material 0, or one without a texture, skips it.
#include "engine2/expert_base.h"
#include "engine2/passes/material_pass.h"
#include "engine2/phases/material_keys.h"
#include "engine2/progress_span.h"

namespace canvora::engine2 {

int ExpertBase::Material(int target) { return LayMaterial(target, "Material", -1); }

int ExpertBase::LayMaterial(int target, const char* tag, int regionIndex) {
    const MaterialData* material = context.materialData;
    if (!material || material->tileSize <= 0 || !material->tilePixels) {
        percent = target;
        return 1;
    }
    if (tag) context.SetTag(tag);
    MaterialPass pass(&context);
    TextureCanvas(pass, context.Front(), regionIndex);
    ProgressSpan span(*this, target, 1);
    const bool goOn = span.Advance();
    span.Finish();
    return goOn ? 1 : 0;
}

void ExpertBase::TextureCanvas(MaterialPass& pass, Image* canvas, int regionIndex) {
    const MaterialKeys k = Read(kMaterialKeys, context.Base);
    MaterialShift shift;
    shift.lightUp = k.lightUp;
    shift.lightDown = k.lightDown;
    shift.cromaUp = k.cromaUp;
    shift.cromaDown = k.cromaDown;
    if (regionIndex >= 0) pass.ApplyMasked(canvas, canvas, k.wight.table, shift, regionIndex);
    else pass.Apply(canvas, canvas, k.wight.table, shift);
}

}  // namespace canvora::engine2
