// Where templates are found: a name as given (the working directory, or the
// path it holds), then each folder of TALVOR_TEMPLATES (separated by ":"),
// then the installed folder PREFIX/share/talvor/templates, found beside the
// running binary (its ../share/talvor/templates) or under the prefix it was
// built for.
#pragma once
#include <string>
#include <vector>

// The folders after the working directory, in the order they are searched,
// each ending in "/"; only those that exist.
std::vector<std::string> TemplateFolders();
// The file a template name means: the name itself when it exists or holds a
// directory, else the first folder that has it; the name unchanged when none
// does (so that opening it reports it missing).
std::string FindTemplate(const std::string& name);
