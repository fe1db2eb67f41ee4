package zembrak.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayDeque;
import java.util.Deque;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** The command line, which stands in for what a phone would supply. */
public final class Options {
    static final String USAGE = """
            Usage: ./run [options]

              --data-dir DIR        where the app keeps its files (default: $XDG_DATA_HOME/zembrak)
              --size WxH            the screen, in pixels (default: 1280x720)
              --top-inset PX        the screen's cut-out
              --language CODE       the device language: en, es, pt, ...
              --music-dir DIR       the device's audio files (default: your music folder)
              --remote KEY=VALUE    overrides a remote-configuration value; repeatable
              --service HOST:PORT   uses that server in place of the built-in demo service
              --offline             uses no server at all
              --replay N            replays test scenario N, then exits
              --headless            draws offscreen
              --quit-after SECONDS  leaves after that long
              --screenshots DIR     saves a picture of each scene, and one at exit
            """;

    private static final int SMALLEST_SIDE = 120;
    private static final int LARGEST_SIDE = 8192;
    private static final Path HOME = Path.of(environment("HOME", System.getProperty("user.home")));

    public Path dataDir = Path.of(environment("XDG_DATA_HOME", HOME + "/.local/share"), "zembrak").toAbsolutePath();
    public int width = 1280;
    public int height = 720;
    public int topInset;
    public String language = systemLanguage();
    public Path musicDir = systemMusicDir();
    public final Map<String, String> remote = new LinkedHashMap<>();
    /** Null for the built-in demo service. */
    public String service;
    public boolean offline;
    /** Null for an ordinary launch. */
    public Integer replay;
    public boolean headless;
    /** 0 for never. */
    public double quitAfter;
    /** Null for none. */
    public Path screenshots;
    boolean help;

    private final Deque<String> rest;

    /** @throws IllegalArgumentException with one line for the user */
    Options(String[] args) {
        rest = new ArrayDeque<>(List.of(args));
        while (!rest.isEmpty()) read(rest.pop());
        if (offline && service != null) throw new IllegalArgumentException("--offline and --service exclude each other");
        if (topInset >= height / 2) throw new IllegalArgumentException("--top-inset must be less than half the height");
    }

    private void read(String option) {
        switch (option) {
            case "--data-dir" -> dataDir = folder(option);
            case "--size" -> readSize(value(option, "(\\d{1,5})x(\\d{1,5})", "WxH, such as 1280x720"));
            case "--top-inset" -> topInset = count(option);
            case "--language" -> language = value(option, "([a-z]{2,3})([-_]\\w+)?", "a code such as en").group(1);
            case "--music-dir" -> musicDir = folder(option);
            case "--remote" -> {
                Matcher pair = value(option, "([^=]+)=(.*)", "KEY=VALUE");
                remote.put(pair.group(1), pair.group(2));
            }
            case "--service" -> service = value(option, "([\\w.-]+|\\[[\\w:]+]):\\d{1,5}", "HOST:PORT").group();
            case "--offline" -> offline = true;
            case "--replay" -> replay = count(option);
            case "--headless" -> headless = true;
            case "--quit-after" -> quitAfter =
                    Double.parseDouble(value(option, "(?=.*[1-9])\\d*\\.?\\d+", "a positive number of seconds").group());
            case "--screenshots" -> screenshots = folder(option);
            case "--help", "-h" -> help = true;
            default -> throw new IllegalArgumentException("unknown option " + option + " (see --help)");
        }
    }

    private Matcher value(String option, String pattern, String expected) {
        Matcher value = Pattern.compile(pattern).matcher(rest.isEmpty() ? "" : rest.pop());
        if (!value.matches()) throw new IllegalArgumentException(option + " takes " + expected);
        return value;
    }

    private int count(String option) {
        return Integer.parseInt(value(option, "\\d{1,9}", "a whole number").group());
    }

    private Path folder(String option) {
        return Path.of(value(option, "(?!--).+", "a folder").group()).toAbsolutePath().normalize();
    }

    private void readSize(Matcher size) {
        width = Integer.parseInt(size.group(1));
        height = Integer.parseInt(size.group(2));
        if (Math.min(width, height) < SMALLEST_SIDE || Math.max(width, height) > LARGEST_SIDE) {
            throw new IllegalArgumentException("--size takes sides from " + SMALLEST_SIDE + " to " + LARGEST_SIDE);
        }
    }

    static String environment(String name, String fallback) {
        String value = System.getenv(name);
        return value == null || value.isEmpty() ? fallback : value;
    }

    /** The launcher hands the user's locale over, as the VM itself runs in a UTF-8 one. */
    private static String systemLanguage() {
        Matcher locale = Pattern.compile("([a-z]{2,3})([_.@].*)?").matcher(environment("ZEMBRAK_LOCALE", ""));
        return locale.matches() ? locale.group(1) : Locale.ENGLISH.getLanguage();
    }

    private static Path systemMusicDir() {
        Path settings = Path.of(environment("XDG_CONFIG_HOME", HOME + "/.config"), "user-dirs.dirs");
        try {
            Matcher line = Pattern.compile("(?m)^XDG_MUSIC_DIR=\"(.+)\"").matcher(Files.readString(settings));
            if (line.find()) return Path.of(line.group(1).replace("$HOME", HOME.toString()));
        } catch (IOException e) {
            // Without that file the folder has its usual name.
        }
        return HOME.resolve("Music");
    }
}
