#pragma once
// BoyRoomManager: the uniform mode. The pieces come in batches as large as
// the bar has places; when every piece of a batch is on the boy, the next
// batch comes 3 s later. When a batch runs out and every spot is filled,
// the mode fades to nextMode.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "toolkit/mono_singleton.h"

class ChapterUniform;

namespace engine {
class SpriteRenderer;
}

namespace com::wrenlet::mirel::dance {

class BoxUniform;
class ItemUniform;

class BoyRoomManager : public MonoSingleton<BoyRoomManager> {
    ENGINE_COMPONENT(BoyRoomManager, MonoSingleton<BoyRoomManager>)
public:
    static constexpr float kFirstBatch = 1;
    static constexpr float kNextBatch = 3;
    static constexpr float kFinishAfter = 1;

    engine::Handle<ChapterUniform> chapterUniform;
    std::vector<engine::Handle<engine::Object>> itemPosition;
    std::vector<engine::Handle<ItemUniform>> itemUniformBase;
    std::vector<engine::Handle<BoxUniform>> boxUniforms;
    engine::Handle<engine::Object> nextMode;
    engine::Handle<engine::SpriteRenderer> loading;
    std::vector<engine::Handle<ItemUniform>> stackItem;

    ChapterUniform* GetChapterUniform() const { return chapterUniform.Get(); }

    void OnStart() override;

    void ShowStackItem();
    bool CheckReloadItemBar() const { return stackItem.empty(); }
    void UpdateActivedItem(ItemUniform& itemUniform);
    bool CheckFinsihUniform() const;
    void ActiveItemBox(int id);
    void DisActiveAllBox();
    void SetItemActive(ItemUniform& item);
    // The spot of piece id, or nullptr (logged) when the scene has none.
    BoxUniform* BoxOf(int id) const;

    bool Finishing() const { return finishing; }

private:
    engine::Routine FirstBatch();
    engine::Routine NextBatch();
    engine::Routine Finish();
    bool finishing = false;
};

} // namespace com::wrenlet::mirel::dance
