#pragma once
// Opening the program's documents from the desktop: registering a document kind (its file type,
// the program that opens it, its icon and the default choice) and taking it away again.
enum class DocumentKind { Tree, Canvas };  // .ki tree files, .qob canvas files

// Which step of a registration failed; the steps run in this order and stop at the first failure.
enum class AssociationStep {
    None,      // every step succeeded
    Opener,    // the entry that opens the document with the program
    FileType,  // the file type (name pattern, content magic) and the default choice
    Icon,      // the document icon
};

enum class RemovalResult { Removed, NothingThere, Failed };

class FileAssociationService {
public:
    virtual ~FileAssociationService() = default;
    virtual AssociationStep Associate(DocumentKind kind) = 0;
    virtual RemovalResult Unassociate(DocumentKind kind) = 0;
};
