/*
 * Defines every ProjectImages getter through one macro, which gives the getter its own
 * function-local static QImage and passes it, with the file name, to LoadCachedImage. That slot is
 * filled by the first successful read and stays null otherwise, so the next call reads the file
 * again. Catalogue lists the same getters again as name, file and function pointer in one fixed
 * array, so other code can walk every image without naming each getter. The slots are read and
 * written without any locking, so calls must stay on one thread, as the header requires.
 */
#include "ui/images/ProjectImages.h"

#include "ui/images/ProjectImageLoader.h"

#include <QtCore/QString>

#include <array>

namespace ProjectImages {

// One cache slot per getter, filled by its first successful load.
#define CANTRELO_PROJECT_IMAGE(getter, file)                                                                           \
    QImage getter()                                                                                                    \
    {                                                                                                                  \
        static QImage slot;                                                                                            \
        return LoadCachedImage(slot, QStringLiteral(file));                                                            \
    }

CANTRELO_PROJECT_IMAGE(btnAddTeamDisabled, "btnAddTeamDisabled.png")
CANTRELO_PROJECT_IMAGE(btnAddTeamDisabled2x, "btnAddTeamDisabled@2x.png")
CANTRELO_PROJECT_IMAGE(btnAddTeamHover, "btnAddTeamHover.png")
CANTRELO_PROJECT_IMAGE(btnAddTeamHover2x, "btnAddTeamHover@2x.png")
CANTRELO_PROJECT_IMAGE(btnAddTeamPressed, "btnAddTeamPressed.png")
CANTRELO_PROJECT_IMAGE(btnAddTeamPressed2x, "btnAddTeamPressed@2x.png")
CANTRELO_PROJECT_IMAGE(btnAddTeamRegular, "btnAddTeamRegular.png")
CANTRELO_PROJECT_IMAGE(btnAddTeamRegular2x, "btnAddTeamRegular@2x.png")
CANTRELO_PROJECT_IMAGE(btnAwardDisabled, "btnAwardDisabled.png")
CANTRELO_PROJECT_IMAGE(btnAwardDisabled2x, "btnAwardDisabled@2x.png")
CANTRELO_PROJECT_IMAGE(btnAwardHover, "btnAwardHover.png")
CANTRELO_PROJECT_IMAGE(btnAwardHover2x, "btnAwardHover@2x.png")
CANTRELO_PROJECT_IMAGE(btnAwardPressed, "btnAwardPressed.png")
CANTRELO_PROJECT_IMAGE(btnAwardPressed2x, "btnAwardPressed@2x.png")
CANTRELO_PROJECT_IMAGE(btnAwardRegular, "btnAwardRegular.png")
CANTRELO_PROJECT_IMAGE(btnAwardRegular2x, "btnAwardRegular@2x.png")
CANTRELO_PROJECT_IMAGE(btnEndGameDisabled, "btnEndGameDisabled.png")
CANTRELO_PROJECT_IMAGE(btnEndGameDisabled2x, "btnEndGameDisabled@2x.png")
CANTRELO_PROJECT_IMAGE(btnEndGameHover, "btnEndGameHover.png")
CANTRELO_PROJECT_IMAGE(btnEndGameHover2x, "btnEndGameHover@2x.png")
CANTRELO_PROJECT_IMAGE(btnEndGamePressed, "btnEndGamePressed.png")
CANTRELO_PROJECT_IMAGE(btnEndGamePressed2x, "btnEndGamePressed@2x.png")
CANTRELO_PROJECT_IMAGE(btnEndGameRegular, "btnEndGameRegular.png")
CANTRELO_PROJECT_IMAGE(btnEndGameRegular2x, "btnEndGameRegular@2x.png")
CANTRELO_PROJECT_IMAGE(btnPauseDisabled, "btnPauseDisabled.png")
CANTRELO_PROJECT_IMAGE(btnPauseDisabled2x, "btnPauseDisabled@2x.png")
CANTRELO_PROJECT_IMAGE(btnPauseHover, "btnPauseHover.png")
CANTRELO_PROJECT_IMAGE(btnPauseHover2x, "btnPauseHover@2x.png")
CANTRELO_PROJECT_IMAGE(btnPausePressed, "btnPausePressed.png")
CANTRELO_PROJECT_IMAGE(btnPausePressed2x, "btnPausePressed@2x.png")
CANTRELO_PROJECT_IMAGE(btnPauseRegular, "btnPauseRegular.png")
CANTRELO_PROJECT_IMAGE(btnPauseRegular2x, "btnPauseRegular@2x.png")
CANTRELO_PROJECT_IMAGE(btnResumeDisabled, "btnResumeDisabled.png")
CANTRELO_PROJECT_IMAGE(btnResumeDisabled2x, "btnResumeDisabled@2x.png")
CANTRELO_PROJECT_IMAGE(btnResumeHover, "btnResumeHover.png")
CANTRELO_PROJECT_IMAGE(btnResumeHover2x, "btnResumeHover@2x.png")
CANTRELO_PROJECT_IMAGE(btnResumePressed, "btnResumePressed.png")
CANTRELO_PROJECT_IMAGE(btnResumePressed2x, "btnResumePressed@2x.png")
CANTRELO_PROJECT_IMAGE(btnResumeRegular, "btnResumeRegular.png")
CANTRELO_PROJECT_IMAGE(btnResumeRegular2x, "btnResumeRegular@2x.png")
CANTRELO_PROJECT_IMAGE(btnSkipSongDisabled, "btnSkipSongDisabled.png")
CANTRELO_PROJECT_IMAGE(btnSkipSongDisabled2x, "btnSkipSongDisabled@2x.png")
CANTRELO_PROJECT_IMAGE(btnSkipSongHover, "btnSkipSongHover.png")
CANTRELO_PROJECT_IMAGE(btnSkipSongHover2x, "btnSkipSongHover@2x.png")
CANTRELO_PROJECT_IMAGE(btnSkipSongPressed, "btnSkipSongPressed.png")
CANTRELO_PROJECT_IMAGE(btnSkipSongPressed2x, "btnSkipSongPressed@2x.png")
CANTRELO_PROJECT_IMAGE(btnSkipSongRegular, "btnSkipSongRegular.png")
CANTRELO_PROJECT_IMAGE(btnSkipSongRegular2x, "btnSkipSongRegular@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_0, "numeral_0.png")
CANTRELO_PROJECT_IMAGE(numeral_02x, "numeral_0@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_1, "numeral_1.png")
CANTRELO_PROJECT_IMAGE(numeral_12x, "numeral_1@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_2, "numeral_2.png")
CANTRELO_PROJECT_IMAGE(numeral_22x, "numeral_2@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_3, "numeral_3.png")
CANTRELO_PROJECT_IMAGE(numeral_32x, "numeral_3@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_4, "numeral_4.png")
CANTRELO_PROJECT_IMAGE(numeral_42x, "numeral_4@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_5, "numeral_5.png")
CANTRELO_PROJECT_IMAGE(numeral_52x, "numeral_5@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_6, "numeral_6.png")
CANTRELO_PROJECT_IMAGE(numeral_62x, "numeral_6@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_7, "numeral_7.png")
CANTRELO_PROJECT_IMAGE(numeral_72x, "numeral_7@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_8, "numeral_8.png")
CANTRELO_PROJECT_IMAGE(numeral_82x, "numeral_8@2x.png")
CANTRELO_PROJECT_IMAGE(numeral_9, "numeral_9.png")
CANTRELO_PROJECT_IMAGE(numeral_92x, "numeral_9@2x.png")
CANTRELO_PROJECT_IMAGE(picBarBackdrop, "picBarBackdrop.png")
CANTRELO_PROJECT_IMAGE(picBarBackdrop2x, "picBarBackdrop@2x.png")
CANTRELO_PROJECT_IMAGE(picTriviaSet, "picTriviaSet.png")
CANTRELO_PROJECT_IMAGE(picTriviaSet2x, "picTriviaSet@2x.png")
CANTRELO_PROJECT_IMAGE(picAppIcon, "picAppIcon.png")
CANTRELO_PROJECT_IMAGE(picAppIcon2x, "picAppIcon@2x.png")
CANTRELO_PROJECT_IMAGE(picAppIcon_384x384, "picAppIcon_384x384.png")
CANTRELO_PROJECT_IMAGE(picAppIcon_384x3842x, "picAppIcon_384x384@2x.png")
CANTRELO_PROJECT_IMAGE(picTeamIcon, "picTeamIcon.png")
CANTRELO_PROJECT_IMAGE(picTeamIcon2x, "picTeamIcon@2x.png")
CANTRELO_PROJECT_IMAGE(picGlyphAdd, "picGlyphAdd.png")
CANTRELO_PROJECT_IMAGE(picGlyphAdd2x, "picGlyphAdd@2x.png")
CANTRELO_PROJECT_IMAGE(picGlyphRemove, "picGlyphRemove.png")
CANTRELO_PROJECT_IMAGE(picGlyphRemove2x, "picGlyphRemove@2x.png")
CANTRELO_PROJECT_IMAGE(picToolbarDelete, "picToolbarDelete.png")
CANTRELO_PROJECT_IMAGE(picToolbarDelete2x, "picToolbarDelete@2x.png")
CANTRELO_PROJECT_IMAGE(picToolbarDownload, "picToolbarDownload.png")
CANTRELO_PROJECT_IMAGE(picToolbarDownload2x, "picToolbarDownload@2x.png")
CANTRELO_PROJECT_IMAGE(picToolbarGeneral, "picToolbarGeneral.png")
CANTRELO_PROJECT_IMAGE(picToolbarGeneral2x, "picToolbarGeneral@2x.png")
CANTRELO_PROJECT_IMAGE(picToolbarSave, "picToolbarSave.png")
CANTRELO_PROJECT_IMAGE(picToolbarSave2x, "picToolbarSave@2x.png")
CANTRELO_PROJECT_IMAGE(picToolbarSoftwareUpdate, "picToolbarSoftwareUpdate.png")
CANTRELO_PROJECT_IMAGE(picToolbarSoftwareUpdate2x, "picToolbarSoftwareUpdate@2x.png")
CANTRELO_PROJECT_IMAGE(picReportABug, "picReportABug.png")
CANTRELO_PROJECT_IMAGE(picReportABug2x, "picReportABug@2x.png")
CANTRELO_PROJECT_IMAGE(picSmile128, "picSmile128.png")
CANTRELO_PROJECT_IMAGE(picSmile1282x, "picSmile128@2x.png")
CANTRELO_PROJECT_IMAGE(picToolbarDebug, "picToolbarDebug.png")
CANTRELO_PROJECT_IMAGE(picToolbarDebug2x, "picToolbarDebug@2x.png")
CANTRELO_PROJECT_IMAGE(picSetupActive, "picSetupActive.png")
CANTRELO_PROJECT_IMAGE(picSetupActive2x, "picSetupActive@2x.tiff")
CANTRELO_PROJECT_IMAGE(picSetupFinished, "picSetupFinished.png")
CANTRELO_PROJECT_IMAGE(picSetupFinished2x, "picSetupFinished@2x.tiff")
CANTRELO_PROJECT_IMAGE(picSetupFinishedNot, "picSetupFinishedNot.tiff")
CANTRELO_PROJECT_IMAGE(picSetupFinishedNot2x, "picSetupFinishedNot@2x.tiff")
CANTRELO_PROJECT_IMAGE(picBorderlessResizer, "picBorderlessResizer.png")
CANTRELO_PROJECT_IMAGE(picBorderlessResizer2x, "picBorderlessResizer@2x.png")

#undef CANTRELO_PROJECT_IMAGE

std::span<const ProjectImageEntry> Catalogue()
{
    // Built on the first call as a function-local static, so the span handed out stays valid for
    // the rest of the run. Each row repeats the getter's name as text, its file name exactly as
    // given to the macro, and a pointer to the getter, in the macro list's order, 1x before 2x.
    // Calling a row's getter fills that getter's own slot, so walking the catalogue shares its
    // caches with ordinary calls. With fewer than 106 initialisers, the trailing rows would hold
    // null strings and a null getter; with more, the array would not compile.
    static const std::array<ProjectImageEntry, 106> entries{{
        {"btnAddTeamDisabled", "btnAddTeamDisabled.png", &btnAddTeamDisabled},
        {"btnAddTeamDisabled2x", "btnAddTeamDisabled@2x.png", &btnAddTeamDisabled2x},
        {"btnAddTeamHover", "btnAddTeamHover.png", &btnAddTeamHover},
        {"btnAddTeamHover2x", "btnAddTeamHover@2x.png", &btnAddTeamHover2x},
        {"btnAddTeamPressed", "btnAddTeamPressed.png", &btnAddTeamPressed},
        {"btnAddTeamPressed2x", "btnAddTeamPressed@2x.png", &btnAddTeamPressed2x},
        {"btnAddTeamRegular", "btnAddTeamRegular.png", &btnAddTeamRegular},
        {"btnAddTeamRegular2x", "btnAddTeamRegular@2x.png", &btnAddTeamRegular2x},
        {"btnAwardDisabled", "btnAwardDisabled.png", &btnAwardDisabled},
        {"btnAwardDisabled2x", "btnAwardDisabled@2x.png", &btnAwardDisabled2x},
        {"btnAwardHover", "btnAwardHover.png", &btnAwardHover},
        {"btnAwardHover2x", "btnAwardHover@2x.png", &btnAwardHover2x},
        {"btnAwardPressed", "btnAwardPressed.png", &btnAwardPressed},
        {"btnAwardPressed2x", "btnAwardPressed@2x.png", &btnAwardPressed2x},
        {"btnAwardRegular", "btnAwardRegular.png", &btnAwardRegular},
        {"btnAwardRegular2x", "btnAwardRegular@2x.png", &btnAwardRegular2x},
        {"btnEndGameDisabled", "btnEndGameDisabled.png", &btnEndGameDisabled},
        {"btnEndGameDisabled2x", "btnEndGameDisabled@2x.png", &btnEndGameDisabled2x},
        {"btnEndGameHover", "btnEndGameHover.png", &btnEndGameHover},
        {"btnEndGameHover2x", "btnEndGameHover@2x.png", &btnEndGameHover2x},
        {"btnEndGamePressed", "btnEndGamePressed.png", &btnEndGamePressed},
        {"btnEndGamePressed2x", "btnEndGamePressed@2x.png", &btnEndGamePressed2x},
        {"btnEndGameRegular", "btnEndGameRegular.png", &btnEndGameRegular},
        {"btnEndGameRegular2x", "btnEndGameRegular@2x.png", &btnEndGameRegular2x},
        {"btnPauseDisabled", "btnPauseDisabled.png", &btnPauseDisabled},
        {"btnPauseDisabled2x", "btnPauseDisabled@2x.png", &btnPauseDisabled2x},
        {"btnPauseHover", "btnPauseHover.png", &btnPauseHover},
        {"btnPauseHover2x", "btnPauseHover@2x.png", &btnPauseHover2x},
        {"btnPausePressed", "btnPausePressed.png", &btnPausePressed},
        {"btnPausePressed2x", "btnPausePressed@2x.png", &btnPausePressed2x},
        {"btnPauseRegular", "btnPauseRegular.png", &btnPauseRegular},
        {"btnPauseRegular2x", "btnPauseRegular@2x.png", &btnPauseRegular2x},
        {"btnResumeDisabled", "btnResumeDisabled.png", &btnResumeDisabled},
        {"btnResumeDisabled2x", "btnResumeDisabled@2x.png", &btnResumeDisabled2x},
        {"btnResumeHover", "btnResumeHover.png", &btnResumeHover},
        {"btnResumeHover2x", "btnResumeHover@2x.png", &btnResumeHover2x},
        {"btnResumePressed", "btnResumePressed.png", &btnResumePressed},
        {"btnResumePressed2x", "btnResumePressed@2x.png", &btnResumePressed2x},
        {"btnResumeRegular", "btnResumeRegular.png", &btnResumeRegular},
        {"btnResumeRegular2x", "btnResumeRegular@2x.png", &btnResumeRegular2x},
        {"btnSkipSongDisabled", "btnSkipSongDisabled.png", &btnSkipSongDisabled},
        {"btnSkipSongDisabled2x", "btnSkipSongDisabled@2x.png", &btnSkipSongDisabled2x},
        {"btnSkipSongHover", "btnSkipSongHover.png", &btnSkipSongHover},
        {"btnSkipSongHover2x", "btnSkipSongHover@2x.png", &btnSkipSongHover2x},
        {"btnSkipSongPressed", "btnSkipSongPressed.png", &btnSkipSongPressed},
        {"btnSkipSongPressed2x", "btnSkipSongPressed@2x.png", &btnSkipSongPressed2x},
        {"btnSkipSongRegular", "btnSkipSongRegular.png", &btnSkipSongRegular},
        {"btnSkipSongRegular2x", "btnSkipSongRegular@2x.png", &btnSkipSongRegular2x},
        {"numeral_0", "numeral_0.png", &numeral_0},
        {"numeral_02x", "numeral_0@2x.png", &numeral_02x},
        {"numeral_1", "numeral_1.png", &numeral_1},
        {"numeral_12x", "numeral_1@2x.png", &numeral_12x},
        {"numeral_2", "numeral_2.png", &numeral_2},
        {"numeral_22x", "numeral_2@2x.png", &numeral_22x},
        {"numeral_3", "numeral_3.png", &numeral_3},
        {"numeral_32x", "numeral_3@2x.png", &numeral_32x},
        {"numeral_4", "numeral_4.png", &numeral_4},
        {"numeral_42x", "numeral_4@2x.png", &numeral_42x},
        {"numeral_5", "numeral_5.png", &numeral_5},
        {"numeral_52x", "numeral_5@2x.png", &numeral_52x},
        {"numeral_6", "numeral_6.png", &numeral_6},
        {"numeral_62x", "numeral_6@2x.png", &numeral_62x},
        {"numeral_7", "numeral_7.png", &numeral_7},
        {"numeral_72x", "numeral_7@2x.png", &numeral_72x},
        {"numeral_8", "numeral_8.png", &numeral_8},
        {"numeral_82x", "numeral_8@2x.png", &numeral_82x},
        {"numeral_9", "numeral_9.png", &numeral_9},
        {"numeral_92x", "numeral_9@2x.png", &numeral_92x},
        {"picBarBackdrop", "picBarBackdrop.png", &picBarBackdrop},
        {"picBarBackdrop2x", "picBarBackdrop@2x.png", &picBarBackdrop2x},
        {"picTriviaSet", "picTriviaSet.png", &picTriviaSet},
        {"picTriviaSet2x", "picTriviaSet@2x.png", &picTriviaSet2x},
        {"picAppIcon", "picAppIcon.png", &picAppIcon},
        {"picAppIcon2x", "picAppIcon@2x.png", &picAppIcon2x},
        {"picAppIcon_384x384", "picAppIcon_384x384.png", &picAppIcon_384x384},
        {"picAppIcon_384x3842x", "picAppIcon_384x384@2x.png", &picAppIcon_384x3842x},
        {"picTeamIcon", "picTeamIcon.png", &picTeamIcon},
        {"picTeamIcon2x", "picTeamIcon@2x.png", &picTeamIcon2x},
        {"picGlyphAdd", "picGlyphAdd.png", &picGlyphAdd},
        {"picGlyphAdd2x", "picGlyphAdd@2x.png", &picGlyphAdd2x},
        {"picGlyphRemove", "picGlyphRemove.png", &picGlyphRemove},
        {"picGlyphRemove2x", "picGlyphRemove@2x.png", &picGlyphRemove2x},
        {"picToolbarDelete", "picToolbarDelete.png", &picToolbarDelete},
        {"picToolbarDelete2x", "picToolbarDelete@2x.png", &picToolbarDelete2x},
        {"picToolbarDownload", "picToolbarDownload.png", &picToolbarDownload},
        {"picToolbarDownload2x", "picToolbarDownload@2x.png", &picToolbarDownload2x},
        {"picToolbarGeneral", "picToolbarGeneral.png", &picToolbarGeneral},
        {"picToolbarGeneral2x", "picToolbarGeneral@2x.png", &picToolbarGeneral2x},
        {"picToolbarSave", "picToolbarSave.png", &picToolbarSave},
        {"picToolbarSave2x", "picToolbarSave@2x.png", &picToolbarSave2x},
        {"picToolbarSoftwareUpdate", "picToolbarSoftwareUpdate.png", &picToolbarSoftwareUpdate},
        {"picToolbarSoftwareUpdate2x", "picToolbarSoftwareUpdate@2x.png", &picToolbarSoftwareUpdate2x},
        {"picReportABug", "picReportABug.png", &picReportABug},
        {"picReportABug2x", "picReportABug@2x.png", &picReportABug2x},
        {"picSmile128", "picSmile128.png", &picSmile128},
        {"picSmile1282x", "picSmile128@2x.png", &picSmile1282x},
        {"picToolbarDebug", "picToolbarDebug.png", &picToolbarDebug},
        {"picToolbarDebug2x", "picToolbarDebug@2x.png", &picToolbarDebug2x},
        {"picSetupActive", "picSetupActive.png", &picSetupActive},
        {"picSetupActive2x", "picSetupActive@2x.tiff", &picSetupActive2x},
        {"picSetupFinished", "picSetupFinished.png", &picSetupFinished},
        {"picSetupFinished2x", "picSetupFinished@2x.tiff", &picSetupFinished2x},
        {"picSetupFinishedNot", "picSetupFinishedNot.tiff", &picSetupFinishedNot},
        {"picSetupFinishedNot2x", "picSetupFinishedNot@2x.tiff", &picSetupFinishedNot2x},
        {"picBorderlessResizer", "picBorderlessResizer.png", &picBorderlessResizer},
        {"picBorderlessResizer2x", "picBorderlessResizer@2x.png", &picBorderlessResizer2x},
    }};
    // The array converts to a span over all 106 rows: a view of the static array, not a copy,
    // which callers can index or loop over.
    return entries;
}

} // namespace ProjectImages
