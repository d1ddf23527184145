#include "Scripts/BoardVariants.h"

#include "Scripts/Letters3.h"
#include "Scripts/Letters4.h"
#include "Scripts/Letters5.h"
#include "Scripts/Letters6.h"
#include "Scripts/Letters7.h"
#include "engine/scene/GameObject.h"

namespace {

template <class Board>
LettersBoard& add(eng::GameObject& object) {
    return object.add<Board>();
}

// Beside the definitions, row for row.
constexpr std::array<LettersBoard& (*)(eng::GameObject&), boards::kDefinitions.size()> kMakers{
    add<Letters3>, add<Letters4>, add<Letters5>, add<Letters6>, add<Letters7>};
static_assert(&Letters3::kDefinition == &boards::kDefinitions[0] && &Letters7::kDefinition == &boards::kDefinitions.back(),
              "each controller plays by its row of the table");

}  // namespace

LettersBoard& addBoard(eng::GameObject& object, std::size_t letters) {
    return kMakers[&boards::definition(letters) - boards::kDefinitions.data()](object);
}
