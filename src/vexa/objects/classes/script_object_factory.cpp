#include "vexa/objects/classes/script_object_factory.h"

#include "vexa/objects/classes/audio_recorder_object.h"
#include "vexa/objects/classes/comment_window_object.h"
#include "vexa/objects/classes/crossword_object.h"
#include "vexa/objects/classes/dictor_object.h"
#include "vexa/objects/classes/edit_object.h"
#include "vexa/objects/classes/font_object.h"
#include "vexa/objects/classes/gapfill_object.h"
#include "vexa/objects/classes/glossary_window_object.h"
#include "vexa/objects/classes/html_viewer_object.h"
#include "vexa/objects/classes/ie_media_player_object.h"
#include "vexa/objects/classes/matrix_object.h"
#include "vexa/objects/classes/media_buttons_object.h"
#include "vexa/objects/classes/media_player_object.h"
#include "vexa/objects/classes/memo_object.h"
#include "vexa/objects/classes/person_object.h"
#include "vexa/objects/classes/picture_object.h"
#include "vexa/objects/classes/script_processor_object.h"
#include "vexa/objects/classes/sprite_object.h"
#include "vexa/objects/classes/std_media_player_object.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/classes/text_object.h"
#include "vexa/objects/classes/timer_object.h"
#include "vexa/objects/classes/user_list_combo_box_object.h"
#include "vexa/objects/classes/vars_object.h"
#include "vexa/objects/classes/zu1_test_manager_object.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/vm/object_manager.h"

namespace vx {

std::unique_ptr<TVxObject> NewScriptObject(int32_t classIndex) {
  switch (classIndex) {
    case TVxStringObject::kClassIndex: return std::make_unique<TVxStringObject>();
    case TVxSystemObject::kClassIndex: return std::make_unique<TVxSystemObject>();
    case TVxSpriteObject::kClassIndex: return std::make_unique<TVxSpriteObject>();
    case TVxFontObject::kClassIndex: return std::make_unique<TVxFontObject>();
    case TVxHtmlViewerObject::kClassIndex: return std::make_unique<TVxHtmlViewerObject>();
    case TVxMemoObject::kClassIndex: return std::make_unique<TVxMemoObject>();
    case TVxGlossaryWindowObject::kClassIndex: return std::make_unique<TVxGlossaryWindowObject>();
    case TVxCommentWindowObject::kClassIndex: return std::make_unique<TVxCommentWindowObject>();
    case TVxTextObject::kClassIndex: return std::make_unique<TVxTextObject>();
    case TVxEditObject::kClassIndex: return std::make_unique<TVxEditObject>();
    case TVxGapfillObject::kClassIndex: return std::make_unique<TVxGapfillObject>();
    case TVxDictorObject::kClassIndex: return std::make_unique<TVxDictorObject>();
    case TVxStringListObject::kClassIndex: return std::make_unique<TVxStringListObject>();
    case TVxUserListComboBoxObject::kClassIndex:
      return std::make_unique<TVxUserListComboBoxObject>();
    case TVxTimerObject::kClassIndex: return std::make_unique<TVxTimerObject>();
    case TVxMediaPlayerObject::kClassIndex: return std::make_unique<TVxMediaPlayerObject>();
    case TVxStdMediaPlayerObject::kClassIndex: return std::make_unique<TVxStdMediaPlayerObject>();
    case TVxMediaButtonsObject::kClassIndex: return std::make_unique<TVxMediaButtonsObject>();
    case TVxIEMediaPlayerObject::kClassIndex: return std::make_unique<TVxIEMediaPlayerObject>();
    case TVxScriptProcessorObject::kClassIndex: return std::make_unique<TVxScriptProcessorObject>();
    case TVxVarsObject::kClassIndex: return std::make_unique<TVxVarsObject>();
    case TVxCrosswordObject::kClassIndex: return std::make_unique<TVxCrosswordObject>();
    case TVxZu1TestManagerObject::kClassIndex: return std::make_unique<TVxZu1TestManagerObject>();
    case TVxMatrixObject::kClassIndex: return std::make_unique<TVxMatrixObject>();
    case TVxAudioRecorderObject::kClassIndex: return std::make_unique<TVxAudioRecorderObject>();
    case TVxPictureObject::kClassIndex: return std::make_unique<TVxPictureObject>();
    case TVxPersonObject::kClassIndex: return std::make_unique<TVxPersonObject>();
    default: return nullptr;
  }
}

std::unique_ptr<ObjectManagerInterface> NewScriptObjectManager(const TVxContext& context) {
  return std::make_unique<TVxObjectManager>(context, NewScriptObject);
}

}  // namespace vx
