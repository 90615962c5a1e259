/* Handles of the section objects, their stage objects and a result record, as C sees them:
 * opaque types used through pointers only. In C++ they are the exported classes. */
#ifndef KOLM_SECTION_HANDLES_H
#define KOLM_SECTION_HANDLES_H

#ifdef __cplusplus
class CQVTraySizingSection;
class CQVTrayRatingSection;
class CQVTrayForSizing;
class CQVTrayForRating;
class CQVPackSizingSection;
class CQVPackRatingSection;
class CQVPackSegment;
class CQVPackSegmentForSizing;
class CQVPackSegmentForRating;
class CQVKOLMResult;
#else
typedef struct CQVTraySizingSection CQVTraySizingSection;
typedef struct CQVTrayRatingSection CQVTrayRatingSection;
typedef struct CQVTrayForSizing CQVTrayForSizing;
typedef struct CQVTrayForRating CQVTrayForRating;
typedef struct CQVPackSizingSection CQVPackSizingSection;
typedef struct CQVPackRatingSection CQVPackRatingSection;
typedef struct CQVPackSegment CQVPackSegment;
typedef struct CQVPackSegmentForSizing CQVPackSegmentForSizing;
typedef struct CQVPackSegmentForRating CQVPackSegmentForRating;
typedef struct CQVKOLMResult CQVKOLMResult;
#endif

#endif
