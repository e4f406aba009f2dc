/*
 * Emits two routines one after the other into a single image and marks each start with a label,
 * from which the file header gets its routine addresses.
 */
#include "support/course_programs.h"

#include "support/image_builder.h"

namespace vx::test {

namespace {
constexpr int32_t kSystemClassIndex = 1;
}  // namespace

std::string SystemObjectProgram(bool stopAfterwards) {
  ImageBuilder image;
  const ImageBuilder::Label init = image.NewLabel();
  const ImageBuilder::Label final = image.NewLabel();
  image.Bind(init).Enter(0).Push(kSystemClassIndex).Op(Opcode::CreateObj).Op(Opcode::Wipe);
  // Return is emitted in both variants, so Stop is only ever an extra.
  if (stopAfterwards) image.Op(Opcode::Stop);
  image.Op(Opcode::Return);
  image.Bind(final).Enter(0).Op(Opcode::Return);
  return image.SetInitRoutine(init).SetFinalRoutine(final).FileBytes();
}

}  // namespace vx::test
