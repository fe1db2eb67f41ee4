package com.brenvikstudios.brenlib.files;

import java.io.IOException;
import java.nio.file.FileVisitOption;
import java.nio.file.FileVisitResult;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.SimpleFileVisitor;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.EnumSet;
import java.util.Set;
import java.util.TreeSet;
import java.util.regex.Pattern;
import zembrak.host.Host;

/** The device's media library: on the desktop, the music folder. */
public final class FileUtils {
    private static final String SEPARATOR = ";";
    private static final Pattern PLAYABLE = Pattern.compile("(?i).+\\.(wav|aiff?|flac|ogg|mp3)");
    private static final int DEEPEST_FOLDER = 12;
    private static final Object HOLD = new Object();
    private static boolean held;

    private FileUtils() {}

    /** For tests: while held, a listing waits before it begins, as one of a large folder takes long. */
    public static void holdListings(boolean hold) {
        synchronized (HOLD) {
            held = hold;
            HOLD.notifyAll();
        }
    }

    /** The audio files below the music folder, sorted; what is hidden or unreadable is left out. */
    public static String getDeviceSoundsPaths() {
        waitWhileHeld();
        Path root = Host.options().musicDir;
        Set<String> paths = new TreeSet<>();
        try {
            Files.walkFileTree(root, EnumSet.of(FileVisitOption.FOLLOW_LINKS), DEEPEST_FOLDER, new SimpleFileVisitor<>() {
                @Override
                public FileVisitResult preVisitDirectory(Path folder, BasicFileAttributes attributes) {
                    return folder.equals(root) || !isHidden(folder) ? FileVisitResult.CONTINUE : FileVisitResult.SKIP_SUBTREE;
                }

                @Override
                public FileVisitResult visitFile(Path file, BasicFileAttributes attributes) {
                    if (attributes.isRegularFile() && canOffer(file)) paths.add(file.toString());
                    return FileVisitResult.CONTINUE;
                }

                @Override
                public FileVisitResult visitFileFailed(Path file, IOException problem) {
                    return FileVisitResult.CONTINUE;
                }
            });
        } catch (IOException e) {
            System.err.println("zembrak: could not list all of " + root + ": " + e.getMessage());
        }
        return String.join(SEPARATOR, paths);
    }

    private static void waitWhileHeld() {
        synchronized (HOLD) {
            while (held) {
                try {
                    HOLD.wait();
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    return;
                }
            }
        }
    }

    /** A path that holds the separator would arrive as two. */
    private static boolean canOffer(Path file) {
        return !isHidden(file) && PLAYABLE.matcher(file.getFileName().toString()).matches()
                && !file.toString().contains(SEPARATOR);
    }

    private static boolean isHidden(Path path) {
        return path.getFileName().toString().startsWith(".");
    }
}
