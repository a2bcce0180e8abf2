#pragma once

// index.html of a gallery run: a heading, a few paragraphs about the run, the steps the tree did not allow,
// then the screenshots in order, each with its title and caption.

#include <string>
#include <vector>

#include "GalleryScript.h"

namespace gallery {

class IndexPage {
public:
	explicit IndexPage(const std::string& title);

	void AddParagraph(const std::string& text);
	void AddScreenshot(const Screenshot& shot);
	// Named in a list before the pictures: a step the tree did not allow.
	void AddLeftOut(const LeftOutStep& step);

	// False with a message when the file cannot be written.
	bool Write(const std::string& path, std::string* error) const;

	// text with &, <, > and " written as HTML entities.
	static std::string Escape(const std::string& text);

private:
	std::string fTitle;
	std::vector<std::string> fParagraphs;
	std::vector<Screenshot> fShots;
	std::vector<LeftOutStep> fLeftOut;
};

}  // namespace gallery
