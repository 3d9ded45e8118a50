#pragma once
// Where `tick --save-mutants DIR` keeps the mutants it is offered while the ticks run: each is
// saved into a hidden staging folder inside DIR and only moved to its final name
// "<parent name>-mutant-<n>.ki" when the whole command succeeds, so a failed tick leaves DIR as
// it was. A final name is never one that exists already. The shelf owns its staging folder and
// removes it (with anything still in it) when it goes.
#include <string>
#include <vector>

class MutantShelf {
public:
    MutantShelf() = default;
    ~MutantShelf();
    MutantShelf(const MutantShelf&) = delete;
    MutantShelf& operator=(const MutantShelf&) = delete;

    // Makes the staging folder inside `folder` (an existing folder). False when it cannot.
    bool Open(const std::string& folder);
    // A new file in the staging folder for a mutant of the tree named `parentName` (UTF-8).
    std::string StagedPath(const std::string& parentName);
    // Forgets every mutant staged so far (their files go).
    void Discard();
    // Moves every staged file that was written to its final name. False when one could not be
    // moved (those moved before stay); `saved` lists the final paths in the order offered.
    bool Commit(std::vector<std::string>& saved);

private:
    struct Staged {
        std::string path;
        std::string stem;
    };

    std::string folder_;
    std::string staging_;
    std::vector<Staged> staged_;
};
