#pragma once

namespace eng {
class Scene;
}

namespace savenotes {

/// The note over the top of the screen while progress cannot be saved (the script saveProblem, its
/// band named "saveProblem"), drawn over everything else of the scene. Every scene gets one.
void addSaveProblemNote(eng::Scene& scene);

/// The card that says another game holds the save folder and this one plays without saving
/// ("folderInUse", closed by "folderInUseOk").
void addFolderInUseCard(eng::Scene& scene);

}  // namespace savenotes
