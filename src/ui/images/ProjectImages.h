#pragma once

#include <QtGui/QImage>

// The program's images, loaded on demand from the bundle's Resources folder.
// Each image has two getters: the plain name gives the 1x picture, the name
// with "2x" appended the same artwork at twice the width and height (its file
// carries "@2x" before the extension). A getter reads its file on the first
// call that finds it and hands out that same picture for the rest of the run;
// while the file is missing or unreadable it returns a null image and tries
// again on the next call. Main thread only. Pair the two with PictureVLX.
namespace ProjectImages {

QImage btnAddTeamDisabled();
QImage btnAddTeamDisabled2x();
QImage btnAddTeamHover();
QImage btnAddTeamHover2x();
QImage btnAddTeamPressed();
QImage btnAddTeamPressed2x();
QImage btnAddTeamRegular();
QImage btnAddTeamRegular2x();
QImage btnAwardDisabled();
QImage btnAwardDisabled2x();
QImage btnAwardHover();
QImage btnAwardHover2x();
QImage btnAwardPressed();
QImage btnAwardPressed2x();
QImage btnAwardRegular();
QImage btnAwardRegular2x();
QImage btnEndGameDisabled();
QImage btnEndGameDisabled2x();
QImage btnEndGameHover();
QImage btnEndGameHover2x();
QImage btnEndGamePressed();
QImage btnEndGamePressed2x();
QImage btnEndGameRegular();
QImage btnEndGameRegular2x();
QImage btnPauseDisabled();
QImage btnPauseDisabled2x();
QImage btnPauseHover();
QImage btnPauseHover2x();
QImage btnPausePressed();
QImage btnPausePressed2x();
QImage btnPauseRegular();
QImage btnPauseRegular2x();
QImage btnResumeDisabled();
QImage btnResumeDisabled2x();
QImage btnResumeHover();
QImage btnResumeHover2x();
QImage btnResumePressed();
QImage btnResumePressed2x();
QImage btnResumeRegular();
QImage btnResumeRegular2x();
QImage btnSkipSongDisabled();
QImage btnSkipSongDisabled2x();
QImage btnSkipSongHover();
QImage btnSkipSongHover2x();
QImage btnSkipSongPressed();
QImage btnSkipSongPressed2x();
QImage btnSkipSongRegular();
QImage btnSkipSongRegular2x();
QImage numeral_0();
QImage numeral_02x();
QImage numeral_1();
QImage numeral_12x();
QImage numeral_2();
QImage numeral_22x();
QImage numeral_3();
QImage numeral_32x();
QImage numeral_4();
QImage numeral_42x();
QImage numeral_5();
QImage numeral_52x();
QImage numeral_6();
QImage numeral_62x();
QImage numeral_7();
QImage numeral_72x();
QImage numeral_8();
QImage numeral_82x();
QImage numeral_9();
QImage numeral_92x();
QImage picBarBackdrop();
QImage picBarBackdrop2x();
QImage picTriviaSet();
QImage picTriviaSet2x();
QImage picAppIcon();
QImage picAppIcon2x();
QImage picAppIcon_384x384();
QImage picAppIcon_384x3842x();
QImage picTeamIcon();
QImage picTeamIcon2x();
QImage picGlyphAdd();
QImage picGlyphAdd2x();
QImage picGlyphRemove();
QImage picGlyphRemove2x();
QImage picToolbarDelete();
QImage picToolbarDelete2x();
QImage picToolbarDownload();
QImage picToolbarDownload2x();
QImage picToolbarGeneral();
QImage picToolbarGeneral2x();
QImage picToolbarSave();
QImage picToolbarSave2x();
QImage picToolbarSoftwareUpdate();
QImage picToolbarSoftwareUpdate2x();
QImage picReportABug();
QImage picReportABug2x();
QImage picSmile128();
QImage picSmile1282x();
QImage picToolbarDebug();
QImage picToolbarDebug2x();
QImage picSetupActive();
QImage picSetupActive2x();
QImage picSetupFinished();
QImage picSetupFinished2x();
QImage picSetupFinishedNot();
QImage picSetupFinishedNot2x();
QImage picBorderlessResizer();
QImage picBorderlessResizer2x();

} // namespace ProjectImages
