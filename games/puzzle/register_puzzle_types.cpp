/*
 * Puts the puzzle's component types into the engine's type registry, after the animation types
 * that the character's skeleton needs. Scene data finds a component by its registered type, so
 * this has to run before a puzzle scene is read, and a new component needs its include and its own
 * line here.
 */
#include "games/puzzle/register_puzzle_types.h"

#include "games/puzzle/puzzle_chapter.h"
#include "games/puzzle/puzzle_controller_kid.h"
#include "games/puzzle/puzzle_item.h"
#include "games/puzzle/puzzle_main_manager.h"
#include "games/puzzle/puzzle_manager.h"
#include "games/puzzle/puzzle_pictures.h"
#include "games/puzzle/puzzle_piece_kid.h"
#include "games/puzzle/puzzle_table.h"
#include "games/puzzle/tab_mode.h"
#include "platform/anim/anim_types.h"
#include "platform/core/type_builder.h"

namespace com::wrenlet::mirel::puzzle {

void RegisterPuzzleTypes() {
    using engine::RegisterType;
    // The character is a skeleton; registering the animation types twice is harmless.
    engine::RegisterAnimTypes();
    // selection
    RegisterType<TabMode>();
    RegisterType<PuzzleItem>();
    RegisterType<PuzzleMainManager>();
    RegisterType<PuzzlePictures>();
    RegisterType<PuzzleManager>();
    // board
    RegisterType<PuzzleControllerKid>();
    RegisterType<PuzzlePieceKid>();
    RegisterType<PuzzleChapter>();
    RegisterType<PuzzleTable>();
}

} // namespace com::wrenlet::mirel::puzzle
