#pragma once
// What show_question cannot say: a question that could not be shown, or whose dialog ended without
// an answer (closed, the display gone, the program asked to end), gives 0 as a No does.

namespace krl {

// Whether the last show_question was answered by the user.
bool LastQuestionAnswered();

}  // namespace krl
