/*
 * Gathers the parts of a run's HTML page in memory and writes the whole page in one go. The Add
 * methods only append to lists that Write reads later, so they must be called before it. Write
 * passes the caller's texts through Escape, since titles and file names may hold characters that
 * HTML gives a meaning.
 */
#include "IndexPage.h"

#include <stdio.h>

#include <fstream>

namespace gallery {

IndexPage::IndexPage(const std::string& title) :
	fTitle(title)
{
}


void
IndexPage::AddParagraph(const std::string& text)
{
	fParagraphs.push_back(text);
}


void
IndexPage::AddScreenshot(const Screenshot& shot)
{
	fShots.push_back(shot);
}


void
IndexPage::AddLeftOut(const LeftOutStep& step)
{
	fLeftOut.push_back(step);
}


std::string
IndexPage::Escape(const std::string& text)
{
	std::string escaped;
	escaped.reserve(text.size());
	// Each character is looked at once, so the & of an entity just added is not escaped again:
	// a<b&c becomes a&lt;b&amp;c. The bytes of multi-byte UTF-8 characters match no case and pass
	// unchanged.
	for (char c : text) {
		switch (c) {
			case '&':
				escaped += "&amp;";
				break;
			case '<':
				escaped += "&lt;";
				break;
			case '>':
				escaped += "&gt;";
				break;
			case '"':
				escaped += "&quot;";
				break;
			default:
				escaped += c;
				break;
		}
	}
	return escaped;
}


bool
IndexPage::Write(const std::string& path, std::string* error) const
{
	std::ofstream out(path, std::ios::out | std::ios::trunc);
	if (!out) {
		*error = "cannot write " + path;
		return false;
	}
	out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escape(fTitle)
		<< "</title>\n<style>\n"
		   "body { font-family: sans-serif; margin: 2em auto; max-width: 860px; color: #222; }\n"
		   "figure { margin: 2.5em 0; }\n"
		   "figure img { border: 1px solid #999; display: block; }\n"
		   "figcaption { margin-top: 0.5em; line-height: 1.4; }\n"
		   "h2 { font-size: 1.1em; margin-bottom: 0.4em; }\n"
		   ".problem { color: #a00; font-weight: bold; }\n"
		   "</style>\n</head>\n<body>\n<h1>"
		<< Escape(fTitle) << "</h1>\n";
	for (const std::string& paragraph : fParagraphs)
		out << "<p>" << Escape(paragraph) << "</p>\n";
	if (!fLeftOut.empty()) {
		out << "<p>Left out, because this tree does not allow them:</p>\n<ul class=\"left-out\">\n";
		for (const LeftOutStep& step : fLeftOut)
			out << "<li>" << Escape(step.title) << ": " << Escape(step.reason) << ".</li>\n";
		out << "</ul>\n";
	}
	int number = 1;
	for (const Screenshot& shot : fShots) {
		// An int has at most ten digits here, so the number, dot, space and terminator fit in 16.
		char label[16];
		snprintf(label, sizeof(label), "%d. ", number++);
		out << "<figure id=\"" << Escape(shot.file) << "\">\n<h2>" << label << Escape(shot.title) << "</h2>\n"
			<< "<img src=\"" << Escape(shot.file) << "\" alt=\"" << Escape(shot.title) << "\">\n"
			<< "<figcaption>" << Escape(shot.caption) << " <small>(" << Escape(shot.file) << ")</small>";
		if (!shot.effective) {
			out << "<br><span class=\"problem\">This step did not do what it should: " << Escape(shot.problem)
				<< ".</span>";
		}
		out << "</figcaption>\n</figure>\n";
	}
	out << "</body>\n</html>\n";
	// Closing flushes the buffered text, so the test after it also catches a write that failed
	// late, as on a full disk.
	out.close();
	if (!out) {
		*error = "cannot write " + path;
		return false;
	}
	return true;
}

}  // namespace gallery
